// The global low-level hooks of selection capture, on a thread of their own
// that does nothing but answer them: Windows holds every mouse event (and
// key) of the desktop until a low-level hook returns, and drops a hook that
// is late too often, so the thread that answers must never wait. The mouse
// hook is there while capture is on; it recognises the gesture, asking the
// window under a press what lies there without waiting for the answer. The
// keyboard hook is there only while a capture runs, so the capture can tell
// the user's keys from its own Ctrl+C.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>

#include "toolkit/joinable_thread.h"
#include "toolkit/win_handles.h"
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
  const UserInputWatch& userInput() const { return userInput_; }

  // One low-level mouse event, on the hook's thread: a left press notes the
  // point and asks what lies under it, a left release may end a gesture (or
  // the answer, when it comes after the release).
  void OnMouseEvent(WPARAM message, POINT at);

 private:
  void Run(HANDLE ready);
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
  UniqueHook keyboardHook_;

  UserInputWatch userInput_;
  std::function<bool()> onGesture_;
  std::atomic<bool> installed_{false};
  std::atomic<DWORD> threadId_{0};
  JoinableThread thread_;  // last: joined before the rest goes
};

}  // namespace lorvane
