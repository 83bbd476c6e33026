#include "translate/selection_capture.h"

#include "translate/clipboard_snapshot.h"
#include "translate/terminal_windows.h"

namespace lorvane {

namespace {

// Whether a press noted at pressMs (0: none) came at or after `since`.
bool PressedSince(std::int64_t pressMs, std::int64_t since) { return pressMs != 0 && pressMs >= since; }

// Pauses until the clipboard's sequence number leaves `since` or the time is up.
bool WaitForChange(const Clipboard& clipboard, CaptureSystem& system, std::uint32_t since, int milliseconds) {
  const std::int64_t end = system.NowMs() + milliseconds;
  while (clipboard.SequenceNumber() == since) {
    if (system.NowMs() >= end) return false;
    system.Pause(kCopyPollMs);
  }
  return true;
}

// A copy that lands after the user's content came back, or after the wait
// for ours gave up, would replace the user's content for good. It is undone
// once, and only when it can be nothing but ours (see the header); captured
// is the text the capture took, when it took one.
void UndoLateCopy(Clipboard& clipboard, CaptureSystem& system, const ClipboardSnapshot& snapshot, std::uint32_t since,
                  std::int64_t keysAt, const std::string* captured) {
  if (!WaitForChange(clipboard, system, since, kLateCopyWatchMs) || !system.ForegroundOwnsClipboard()) return;
  const UserInput user = system.LastUserInput();
  if (!user.watched || PressedSince(user.anyMs, keysAt)) return;
  OpenedClipboard open(clipboard, [&system](int ms) { system.Pause(ms); });
  if (!open || (captured && ClipboardText(clipboard) != *captured)) return;
  snapshot.PutBack(clipboard);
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
                                            const SaveClipboardFn& save, const std::function<void()>& elevated) {
  const auto pause = [&system](int ms) { system.Pause(ms); };
  const std::int64_t begun = system.NowMs();
  system.Pause(kCopySettleMs);
  const CaptureSystem::Program front = system.ForegroundProgram();
  // Windows drops keys sent up to it: a Ctrl+C would only make the user wait.
  if (front.aboveUs) {
    if (elevated) elevated();
    return std::nullopt;
  }
  if (IsTerminalWindow(front.windowClass, front.fileName) || system.ShortcutModifierDown()) return std::nullopt;
  // The user went on typing: a Ctrl+C now would land among their keys.
  if (const UserInput user = system.LastUserInput(); user.watched && PressedSince(user.keyMs, begun))
    return std::nullopt;

  const std::optional<ClipboardSnapshot> snapshot = save ? save() : SaveClipboard(clipboard, system);
  if (!snapshot) return std::nullopt;

  // Read after saving, just before the keys: only a change from here on is our copy.
  const std::uint32_t before = clipboard.SequenceNumber();
  const std::int64_t keysAt = system.NowMs();
  system.SendCopyKeys();
  if (!WaitForChange(clipboard, system, before, kCopyWaitMs)) {
    UndoLateCopy(clipboard, system, *snapshot, before, keysAt, nullptr);
    return std::nullopt;
  }

  std::string text;
  bool putBack = false;
  {
    OpenedClipboard open(clipboard, pause);
    if (!open) return std::nullopt;
    text = ClipboardText(clipboard);
    // A copy shortcut or a click of the user's since our keys may have made
    // this change: it is theirs to keep.
    putBack = !PressedSince(system.LastUserInput().copyMs, keysAt);
    if (putBack) snapshot->PutBack(clipboard);
  }
  if (copied) copied(text);
  if (putBack) UndoLateCopy(clipboard, system, *snapshot, clipboard.SequenceNumber(), keysAt, &text);
  return text;
}

}  // namespace lorvane
