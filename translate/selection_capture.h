// Copies what the user has just selected in the window in front: save the
// clipboard, send Ctrl+C, read the text, put the user's clipboard back. Runs
// on a worker thread; the system it touches comes through two interfaces.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "translate/clipboard.h"

namespace lorvane {

// Time the window in front gets to settle before, and to copy after, Ctrl+C.
inline constexpr int kCopySettleMs = 100;

class CaptureSystem {
 public:
  virtual ~CaptureSystem() = default;
  virtual void Pause(int milliseconds) = 0;
  // Class name of the foreground window.
  virtual std::string ForegroundWindowClass() = 0;
  // Shift, Alt or a Windows key is down: Ctrl+C would become another shortcut.
  virtual bool ShortcutModifierDown() = 0;
  // Ctrl down, C down, C up, Ctrl up, to the foreground window.
  virtual void SendCopyKeys() = 0;
};

// Console and terminal windows, where Ctrl+C interrupts the running program.
bool IsConsoleWindowClass(std::string_view windowClass);

// The copied text (UTF-8; empty when the copy held no text), or nothing when
// nothing was copied: the window in front refused Ctrl+C, the clipboard
// could not be saved, or the copy left the clipboard unchanged. The
// clipboard's earlier content is back in every case that touched it.
std::optional<std::string> CaptureSelection(Clipboard& clipboard, CaptureSystem& system);

}  // namespace lorvane
