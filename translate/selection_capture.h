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
#include "translate/user_input_watch.h"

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
  // The foreground window's class and its program's file name.
  struct Program {
    std::string windowClass;
    std::string fileName;
    // It runs at a higher integrity level than we do: our keys never reach it.
    bool aboveUs = false;
  };
  virtual Program ForegroundProgram() = 0;
  // Shift, Alt or a Windows key is down: Ctrl+C would become another shortcut.
  virtual bool ShortcutModifierDown() = 0;
  // Ctrl down, C down, C up, Ctrl up, to the foreground window.
  virtual void SendCopyKeys() = 0;
  // The user's latest presses, on the NowMs clock; the keys sent above are not
  // among them.
  virtual UserInput LastUserInput() = 0;
  // The clipboard's owner belongs to the program of the window in front,
  // and that program is not this one.
  virtual bool ForegroundOwnsClipboard() = 0;
};

// Opens the clipboard (with retries) and saves it, formats read within
// kSnapshotRenderBudgetMs; nothing when it could not be opened or is too large.
std::optional<ClipboardSnapshot> SaveClipboard(Clipboard& clipboard, CaptureSystem& system);
using SaveClipboardFn = std::function<std::optional<ClipboardSnapshot>()>;

// The copied text (UTF-8; empty when the copy held no text), or nothing when
// nothing was copied: the window in front runs above us (elevated, when
// given, is told so) or is a terminal, the user pressed a
// key before the Ctrl+C could go, the clipboard could not be
// saved, or the copy left the clipboard unchanged.
//
// The clipboard ends as the user left it. Only what our Ctrl+C caused is
// undone: the copy we waited for, put back at once, and a copy of ours that
// lands late (after the wait gave up, or a second copy after the put-back),
// undone while nothing else can have caused it: it is owned by the program
// of the window in front, the user pressed no key and no button since our
// Ctrl+C, and after a capture that took a text, it holds that same text. A
// copy of the user's (their own Ctrl+C, a menu's Copy, another program's)
// always stays, also one that lands while our copy is awaited.
// copied, when given, gets the text as soon as the user's clipboard is back;
// the call itself returns only after the watch for a late copy.
// save, when given, saves the clipboard in place of SaveClipboard on this
// thread (the program's bounds a save that hangs on an owner).
std::optional<std::string> CaptureSelection(Clipboard& clipboard, CaptureSystem& system,
                                            const std::function<void(const std::string&)>& copied = {},
                                            const SaveClipboardFn& save = {},
                                            const std::function<void()>& elevated = {});

}  // namespace lorvane
