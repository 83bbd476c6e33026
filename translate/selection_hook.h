// The global low-level mouse hook that switches selection capture on. It
// runs on the user-interface thread that installed it and only recognises
// the gesture: Windows drops a low-level hook that does not return at once,
// so the capture itself runs elsewhere.
#pragma once
#include <windows.h>

#include <functional>

#include "toolkit/win_handles.h"
#include "translate/selection_gesture.h"

namespace lorvane {

class SelectionHook {
 public:
  explicit SelectionHook(std::function<void()> onGesture) : onGesture_(std::move(onGesture)) {}
  ~SelectionHook();
  SelectionHook(const SelectionHook&) = delete;
  SelectionHook& operator=(const SelectionHook&) = delete;

  // WH_MOUSE_LL for every thread of the desktop; once.
  bool Install();
  bool installed() const { return static_cast<bool>(hook_); }

  // One low-level mouse event: a left press notes the point, a left release
  // elsewhere is a gesture.
  void OnMouseEvent(WPARAM message, POINT at);

 private:
  static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
  // The hook procedure has no context argument: it finds its hook here.
  static SelectionHook* installed_;

  UniqueHook hook_;
  SelectionGesture gesture_;
  std::function<void()> onGesture_;
};

}  // namespace lorvane
