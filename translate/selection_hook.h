// The global low-level hooks of selection capture, on a thread of their own
// that does nothing but answer them: Windows holds every mouse event (and
// key) of the desktop until a low-level hook returns, and drops a hook that
// is late too often, so the thread that answers must never wait. The mouse
// hook is there while capture is on; it recognises the gesture, asking the
// window under a press what lies there without waiting for the answer. The
// keyboard hook is there only while a capture runs, so the capture can tell
// the user's keys from its own Ctrl+C. Windows may remove the hooks without
// a word: the thread installs them again after a wake and whenever its check
// finds the mouse moving unseen (HookRenewal).
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "toolkit/joinable_thread.h"
#include "toolkit/win_handles.h"
#include "translate/hook_renewal.h"
#include "translate/selection_gesture.h"
#include "translate/user_input_watch.h"

namespace lorvane {

class SelectionHook {
 public:
  // onGesture runs on the hook's thread and must return at once: true when
  // a capture will run, which then ends with EndOfCapture.
  explicit SelectionHook(std::function<bool()> onGesture) : onGesture_(std::move(onGesture)) {}
  // Unhooks and ends the hook's thread.
  ~SelectionHook();
  SelectionHook(const SelectionHook&) = delete;
  SelectionHook& operator=(const SelectionHook&) = delete;

  // WH_MOUSE_LL for every thread of the desktop, on the hook's thread; once.
  bool Install();
  bool installed() const { return installed_.load(); }

  // Any thread: the capture that began with a gesture is over; the keys are
  // no longer watched.
  void EndOfCapture();
  // Any thread: the system resumed or the session was unlocked, which may
  // have cost the hooks; they are installed again unless they are new.
  void AfterWake();
  // How often the hooks were installed again; for tests.
  unsigned renewals() const { return renewals_.load(); }
  // The mouse hook as installed now, and the time of the hooks' last event;
  // for tests that remove it as Windows would.
  HHOOK mouseHookHandle() const { return mouseHookHandle_.load(); }
  std::int64_t lastEventMs() const { return lastEventMs_.load(std::memory_order_relaxed); }
  const UserInputWatch& userInput() const { return userInput_; }

  // One low-level mouse event, on the hook's thread: a left press notes the
  // point and asks what lies under it, a left release may end a gesture (or
  // the answer, when it comes after the release).
  void OnMouseEvent(WPARAM message, POINT at);

 private:
  void Run(HANDLE ready);
  bool HookMouse();
  // The check of the thread's timer: is the mouse moving unseen?
  void CheckHook();
  void Renew();
  void AskWhatIsUnder(POINT at, unsigned press);
  // A gesture ended: asks for a capture and, when one will run, watches the keys.
  void Gesture();
  void WatchKeys(bool on);
  static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnHitTest(HWND window, UINT message, ULONG_PTR press, LRESULT hit);
  // The hook procedures have no context argument: they find their hook here.
  static std::atomic<SelectionHook*> current_;

  // The hook's thread alone.
  SelectionGesture gesture_;
  UniqueHook mouseHook_;
  UniqueHook keyboardHook_;
  HookRenewal renewal_;
  POINT lastPoint_{};  // where the hook last saw the mouse, or the cursor at its installation

  UserInputWatch userInput_;
  std::function<bool()> onGesture_;
  std::atomic<bool> installed_{false};
  std::atomic<unsigned> renewals_{0};
  std::atomic<HHOOK> mouseHookHandle_{nullptr};
  std::atomic<std::int64_t> lastEventMs_{0};  // of either hook; written by the hook's thread alone
  std::atomic<DWORD> threadId_{0};
  JoinableThread thread_;  // last: joined before the rest goes
};

}  // namespace lorvane
