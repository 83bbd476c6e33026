#include "translate/selection_hook.h"

#include <string>

namespace lorvane {
namespace {

// Thread messages of the hook's thread, in the order they were posted: the
// end of one capture is handled before the gesture of the next.
constexpr UINT kWatchKeysMessage = WM_APP + 1;
constexpr UINT kEndOfCaptureMessage = WM_APP + 2;
constexpr UINT kWakeMessage = WM_APP + 3;

std::int64_t Now() { return static_cast<std::int64_t>(GetTickCount64()); }

std::string ClassOf(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

bool IsButtonDown(WPARAM message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
         message == WM_XBUTTONDOWN;
}

// A timer of the calling thread: its ticks come to the thread's queue.
class ThreadTimer {
 public:
  explicit ThreadTimer(UINT periodMs) : id_(SetTimer(nullptr, 0, periodMs, nullptr)) {}
  ~ThreadTimer() {
    if (id_) KillTimer(nullptr, id_);
  }
  ThreadTimer(const ThreadTimer&) = delete;
  ThreadTimer& operator=(const ThreadTimer&) = delete;
  bool Ticked(const MSG& message) const {
    return id_ && message.hwnd == nullptr && message.message == WM_TIMER && message.wParam == id_;
  }

 private:
  UINT_PTR id_;
};

}  // namespace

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

void SelectionHook::EndOfCapture() {
  if (const DWORD id = threadId_.load()) PostThreadMessageA(id, kEndOfCaptureMessage, 0, 0);
}

void SelectionHook::AfterWake() {
  if (const DWORD id = threadId_.load()) PostThreadMessageA(id, kWakeMessage, 0, 0);
}

void SelectionHook::Run(HANDLE ready) {
  MSG message;
  // Makes the thread's message queue before anyone can post to it.
  PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  current_.store(this);
  const bool hooked = HookMouse();
  installed_.store(hooked);
  if (hooked) threadId_.store(GetCurrentThreadId());
  SetEvent(ready);
  if (!hooked) return;
  const ThreadTimer checks(static_cast<UINT>(kHookCheckPeriodMs));
  // The system calls the hooks, and the hit tests' answers, from inside this loop's wait.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.hwnd == nullptr && message.message == kWatchKeysMessage) {
      WatchKeys(true);
    } else if (message.hwnd == nullptr && message.message == kEndOfCaptureMessage) {
      WatchKeys(false);
    } else if (message.hwnd == nullptr && message.message == kWakeMessage) {
      if (renewal_.AfterWake(Now())) Renew();
    } else if (checks.Ticked(message)) {
      CheckHook();
    } else {
      DispatchMessageA(&message);
    }
  }
  WatchKeys(false);
  mouseHook_.reset();
  installed_.store(false);
}

bool SelectionHook::HookMouse() {
  // Unhooked first, so that no event reaches two hooks; a hook that Windows
  // removed just fails to unhook.
  mouseHook_.reset();
  mouseHook_.reset(SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, GetModuleHandleA(nullptr), 0));
  mouseHookHandle_.store(mouseHook_.get());
  GetCursorPos(&lastPoint_);
  renewal_.Installed(Now());
  return static_cast<bool>(mouseHook_);
}

void SelectionHook::Renew() {
  installed_.store(HookMouse());
  // A capture's keyboard hook went the same way.
  if (keyboardHook_) {
    keyboardHook_.reset();
    WatchKeys(true);
  }
  renewals_.fetch_add(1);
}

// Two calls, and a third only after input the hook did not see: keys, or a
// mouse it missed. The cursor tells them apart.
void SelectionHook::CheckHook() {
  LASTINPUTINFO input{sizeof input, 0};
  if (!GetLastInputInfo(&input)) return;
  const std::int64_t now = Now();
  // The tick counts of GetLastInputInfo are the low half of Now's.
  const DWORD inputAgeMs = static_cast<DWORD>(now) - input.dwTime;
  HookActivity seen{now, lastEventMs(), now - static_cast<std::int64_t>(inputAgeMs), false};
  if (seen.systemInputMs <= seen.hookEventMs) return;
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  seen.cursorMoved = cursor.x != lastPoint_.x || cursor.y != lastPoint_.y;
  if (renewal_.AfterCheck(seen)) Renew();
}

void SelectionHook::WatchKeys(bool on) {
  if (on && !keyboardHook_)
    keyboardHook_.reset(SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleA(nullptr), 0));
  if (!on) keyboardHook_.reset();
  // Without the keyboard hook the user's keys are unknown, and the capture
  // undoes no late copy.
  userInput_.SetWatched(static_cast<bool>(keyboardHook_));
}

void SelectionHook::OnMouseEvent(WPARAM message, POINT at) {
  const ScreenPoint point{at.x, at.y};
  if (IsButtonDown(message)) userInput_.Button(Now());
  if (message == WM_LBUTTONDOWN) {
    const DragDistance distance{GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)};
    AskWhatIsUnder(at, gesture_.Press(point, distance));
  } else if (message == WM_LBUTTONUP && gesture_.Release(point, Now())) {
    Gesture();
  }
}

void SelectionHook::Gesture() {
  if (onGesture_ && onGesture_()) PostThreadMessageA(GetCurrentThreadId(), kWatchKeysMessage, 0, 0);
}

// The answer comes back to this thread as a call of OnHitTest, when the
// window has answered; a hung window never holds the hook up. WindowFromPoint
// sends nothing to windows of other threads, and this thread has none.
void SelectionHook::AskWhatIsUnder(POINT at, unsigned press) {
  HWND window = WindowFromPoint(at);
  DWORD process = 0;
  if (window) GetWindowThreadProcessId(window, &process);
  // Our own windows (the popup moved by its strips) are never captured from.
  if (!window || process == GetCurrentProcessId() ||
      !SendMessageCallbackA(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y), OnHitTest, press))
    gesture_.Landed(press, PressTarget::Other, Now());
}

void CALLBACK SelectionHook::OnHitTest(HWND window, UINT, ULONG_PTR press, LRESULT hit) {
  SelectionHook* hook = current_.load();
  if (!hook) return;
  const PressTarget target =
      ClassifyPress(static_cast<long>(hit), ClassOf(window), ClassOf(GetAncestor(window, GA_ROOT)));
  if (hook->gesture_.Landed(static_cast<unsigned>(press), target, Now())) hook->Gesture();
}

LRESULT CALLBACK SelectionHook::MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  SelectionHook* hook = current_.load();
  if (code == HC_ACTION && hook) {
    // The event's own point: the cursor position may not have reached it yet.
    const POINT at = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt;
    hook->lastEventMs_.store(Now(), std::memory_order_relaxed);
    hook->lastPoint_ = at;
    hook->OnMouseEvent(wParam, at);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK SelectionHook::KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  SelectionHook* hook = current_.load();
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  // The capture's own keys too: input the hooks saw is no sign of a lost hook.
  if (code == HC_ACTION && hook) hook->lastEventMs_.store(Now(), std::memory_order_relaxed);
  if (code == HC_ACTION && hook && key->dwExtraInfo != kCaptureKeysTag) {
    const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
    hook->userInput_.Key(key->vkCode, down, Now());
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace lorvane
