// The global low-level mouse hook that switches selection capture on. It
// runs on a thread of its own that does nothing but answer it: Windows holds
// every mouse event of the desktop until a low-level hook returns, and drops
// a hook that is late too often, so the thread that answers it must never
// wait. The user-interface thread does wait now and then (a step of its own
// work, a pumping pause); the capture itself runs on its worker.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>

#include "toolkit/joinable_thread.h"
#include "translate/selection_gesture.h"

namespace lorvane {

class SelectionHook {
 public:
  // onGesture runs on the hook's thread and must return at once.
  explicit SelectionHook(std::function<void()> onGesture) : onGesture_(std::move(onGesture)) {}
  // Unhooks and ends the hook's thread.
  ~SelectionHook();
  SelectionHook(const SelectionHook&) = delete;
  SelectionHook& operator=(const SelectionHook&) = delete;

  // WH_MOUSE_LL for every thread of the desktop, on the hook's thread; once.
  bool Install();
  bool installed() const { return installed_.load(); }

  // One low-level mouse event: a left press notes the point, a left release
  // elsewhere is a gesture.
  void OnMouseEvent(WPARAM message, POINT at);

 private:
  void Run(HANDLE ready);
  static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
  // The hook procedure has no context argument: it finds its hook here.
  static std::atomic<SelectionHook*> current_;

  SelectionGesture gesture_;  // the hook's thread alone
  std::function<void()> onGesture_;
  std::atomic<bool> installed_{false};
  std::atomic<DWORD> threadId_{0};
  JoinableThread thread_;  // last: joined before the rest goes
};

}  // namespace lorvane
