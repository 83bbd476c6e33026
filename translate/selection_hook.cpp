#include "translate/selection_hook.h"

namespace lorvane {

SelectionHook* SelectionHook::installed_ = nullptr;

SelectionHook::~SelectionHook() {
  if (installed_ == this) installed_ = nullptr;
}

bool SelectionHook::Install() {
  if (hook_) return true;
  hook_.reset(SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, GetModuleHandleA(nullptr), 0));
  if (hook_) installed_ = this;
  return installed();
}

void SelectionHook::OnMouseEvent(WPARAM message, POINT at) {
  const ScreenPoint point{at.x, at.y};
  if (message == WM_LBUTTONDOWN) {
    gesture_.Press(point);
  } else if (message == WM_LBUTTONUP && gesture_.Release(point) && onGesture_) {
    onGesture_();
  }
}

LRESULT CALLBACK SelectionHook::MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && installed_) {
    // The event's own point: the cursor position may not have reached it yet.
    installed_->OnMouseEvent(wParam, reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace lorvane
