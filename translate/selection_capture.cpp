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

std::optional<std::string> CaptureSelection(Clipboard& clipboard, CaptureSystem& system) {
  const auto pause = [&system](int ms) { system.Pause(ms); };
  system.Pause(kCopySettleMs);
  if (IsConsoleWindowClass(system.ForegroundWindowClass()) || system.ShortcutModifierDown()) return std::nullopt;

  std::optional<ClipboardSnapshot> snapshot;
  {
    OpenedClipboard open(clipboard, pause);
    if (!open) return std::nullopt;
    snapshot = ClipboardSnapshot::Take(clipboard);
  }
  if (!snapshot) return std::nullopt;

  // Read after saving, just before the keys: only a change from here on is our copy.
  const std::uint32_t before = clipboard.SequenceNumber();
  system.SendCopyKeys();
  system.Pause(kCopySettleMs);
  if (clipboard.SequenceNumber() == before) return std::nullopt;

  OpenedClipboard open(clipboard, pause);
  if (!open) return std::nullopt;
  std::string text = ClipboardText(clipboard);
  snapshot->PutBack(clipboard);
  return text;
}

}  // namespace lorvane
