#include "translate/selection_capture.h"

#include <algorithm>

#include "translate/clipboard_snapshot.h"

namespace lorvane {

namespace {

constexpr std::string_view kConsoleClasses[] = {
    "ConsoleWindowClass",             // the Windows console
    "CASCADIA_HOSTING_WINDOW_CLASS",  // Windows Terminal
    "mintty",                         // Cygwin, MSYS2, Git Bash
    "PuTTY",                          //
    "VirtualConsoleClass",            // ConEmu
    "WineConsoleClass",               // Wine's console, which passes Ctrl+C on as CTRL_C_EVENT
};

}  // namespace

bool IsConsoleWindowClass(std::string_view windowClass) {
  return std::ranges::find(kConsoleClasses, windowClass) != std::end(kConsoleClasses);
}

namespace {

// Pauses until the clipboard's sequence number leaves `since` or the time is up.
bool WaitForChange(const Clipboard& clipboard, CaptureSystem& system, std::uint32_t since, int milliseconds) {
  const std::int64_t end = system.NowMs() + milliseconds;
  while (clipboard.SequenceNumber() == since) {
    if (system.NowMs() >= end) return false;
    system.Pause(kCopyPollMs);
  }
  return true;
}

// A copy of the window in front that lands after the user's content came
// back would replace it for good: it is undone once. A copy from any other
// program is the user's own and stays.
void UndoLateCopy(Clipboard& clipboard, CaptureSystem& system, const ClipboardSnapshot& snapshot, std::uint32_t since) {
  if (!WaitForChange(clipboard, system, since, kLateCopyWatchMs) || !system.ForegroundOwnsClipboard()) return;
  OpenedClipboard open(clipboard, [&system](int ms) { system.Pause(ms); });
  if (open) snapshot.PutBack(clipboard);
}

}  // namespace

std::optional<ClipboardSnapshot> SaveClipboard(Clipboard& clipboard, CaptureSystem& system) {
  OpenedClipboard open(clipboard, [&system](int ms) { system.Pause(ms); });
  if (!open) return std::nullopt;
  const std::int64_t renderEnd = system.NowMs() + kSnapshotRenderBudgetMs;
  return ClipboardSnapshot::Take(clipboard, kSnapshotByteCap, [&] { return system.NowMs() < renderEnd; });
}

std::optional<std::string> CaptureSelection(Clipboard& clipboard, CaptureSystem& system,
                                            const std::function<void(const std::string&)>& copied,
                                            const SaveClipboardFn& save) {
  const auto pause = [&system](int ms) { system.Pause(ms); };
  system.Pause(kCopySettleMs);
  if (IsConsoleWindowClass(system.ForegroundWindowClass()) || system.ShortcutModifierDown()) return std::nullopt;

  const std::optional<ClipboardSnapshot> snapshot = save ? save() : SaveClipboard(clipboard, system);
  if (!snapshot) return std::nullopt;

  // Read after saving, just before the keys: only a change from here on is our copy.
  const std::uint32_t before = clipboard.SequenceNumber();
  system.SendCopyKeys();
  if (!WaitForChange(clipboard, system, before, kCopyWaitMs)) {
    UndoLateCopy(clipboard, system, *snapshot, before);
    return std::nullopt;
  }

  std::string text;
  {
    OpenedClipboard open(clipboard, pause);
    if (!open) return std::nullopt;
    text = ClipboardText(clipboard);
    snapshot->PutBack(clipboard);
  }
  if (copied) copied(text);
  UndoLateCopy(clipboard, system, *snapshot, clipboard.SequenceNumber());
  return text;
}

}  // namespace lorvane
