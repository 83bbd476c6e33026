#include "translate/selection_hook.h"

#include "toolkit/win_handles.h"

namespace lorvane {

std::atomic<SelectionHook*> SelectionHook::current_{nullptr};

SelectionHook::~SelectionHook() {
  if (const DWORD id = threadId_.load()) PostThreadMessageA(id, WM_QUIT, 0, 0);
  thread_.Join();
  SelectionHook* self = this;
  current_.compare_exchange_strong(self, nullptr);
}

bool SelectionHook::Install() {
  if (thread_.running()) return installed();
  const UniqueKernelHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!ready) return false;
  thread_ = JoinableThread([this, event = ready.get()] { Run(event); });
  // Only the thread's start is waited for: a few milliseconds, once.
  WaitForSingleObject(ready.get(), INFINITE);
  return installed();
}

void SelectionHook::Run(HANDLE ready) {
  MSG message;
  // Makes the thread's message queue before anyone can post the quit to it.
  PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  current_.store(this);
  UniqueHook hook(SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, GetModuleHandleA(nullptr), 0));
  installed_.store(static_cast<bool>(hook));
  if (hook) threadId_.store(GetCurrentThreadId());
  SetEvent(ready);
  if (!hook) return;
  // The system calls the hook from inside this loop's wait.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  installed_.store(false);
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
  SelectionHook* hook = current_.load();
  if (code == HC_ACTION && hook) {
    // The event's own point: the cursor position may not have reached it yet.
    hook->OnMouseEvent(wParam, reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace lorvane
