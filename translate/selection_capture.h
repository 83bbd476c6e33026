// Copies what the user has just selected in the window in front: save the
// clipboard, send Ctrl+C, read the text, put the user's clipboard back. Runs
// on a worker thread; the system it touches comes through two interfaces.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "translate/clipboard.h"
#include "translate/clipboard_snapshot.h"

namespace lorvane {

// Time the window in front gets to settle before Ctrl+C.
inline constexpr int kCopySettleMs = 100;
// How long the copy may take after Ctrl+C: office programs, browsers on a
// busy page and remote-desktop windows often copy after 100 ms or more.
inline constexpr int kCopyWaitMs = 1000;
// After the user's clipboard is back (or the copy did not come in time), a
// copy of the window in front that lands this late is undone once more.
inline constexpr int kLateCopyWatchMs = 1000;
// How often the clipboard's sequence number is looked at while waiting.
inline constexpr int kCopyPollMs = 10;
// Saving the clipboard may ask delay-rendering owners to render: formats not
// yet read when the first budget is spent are given up, and a save that
// takes longer than the second (one render that does not come back) gives
// the capture up, leaving the clipboard untouched.
inline constexpr int kSnapshotRenderBudgetMs = 300;
inline constexpr int kSnapshotBudgetMs = 600;

class CaptureSystem {
 public:
  virtual ~CaptureSystem() = default;
  virtual void Pause(int milliseconds) = 0;
  // A steady clock, in milliseconds.
  virtual std::int64_t NowMs() = 0;
  // Class name of the foreground window.
  virtual std::string ForegroundWindowClass() = 0;
  // Shift, Alt or a Windows key is down: Ctrl+C would become another shortcut.
  virtual bool ShortcutModifierDown() = 0;
  // Ctrl down, C down, C up, Ctrl up, to the foreground window.
  virtual void SendCopyKeys() = 0;
  // The clipboard's owner belongs to the program of the window in front,
  // and that program is not this one.
  virtual bool ForegroundOwnsClipboard() = 0;
};

// Opens the clipboard (with retries) and saves it, formats read within
// kSnapshotRenderBudgetMs; nothing when it could not be opened or is too large.
std::optional<ClipboardSnapshot> SaveClipboard(Clipboard& clipboard, CaptureSystem& system);
using SaveClipboardFn = std::function<std::optional<ClipboardSnapshot>()>;

// Console and terminal windows, where Ctrl+C interrupts the running program.
bool IsConsoleWindowClass(std::string_view windowClass);

// The copied text (UTF-8; empty when the copy held no text), or nothing when
// nothing was copied: the window in front refused Ctrl+C, the clipboard
// could not be saved, or the copy left the clipboard unchanged. The
// clipboard's earlier content is back in every case that touched it.
// copied, when given, gets the text as soon as the user's clipboard is back;
// the call itself returns only after the watch for a late copy.
// save, when given, saves the clipboard in place of SaveClipboard on this
// thread (the program's bounds a save that hangs on an owner).
std::optional<std::string> CaptureSelection(Clipboard& clipboard, CaptureSystem& system,
                                            const std::function<void(const std::string&)>& copied = {},
                                            const SaveClipboardFn& save = {});

}  // namespace lorvane
