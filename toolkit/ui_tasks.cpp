#include "toolkit/ui_tasks.h"

#include <utility>

namespace lorvane {

namespace {
constexpr wchar_t kClassName[] = L"LorvaneUiTasks";
constexpr UINT kWakeMessage = WM_APP + 0x100;
}  // namespace

// One wake message stands for every task queued until it is handled.
UiTasks::UiTasks() : posted_([this] { return PostMessageA(window_.get(), kWakeMessage, 0, 0) != FALSE; }) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXW wc{};
  // The class is registered once per process; a second instance finds it here.
  if (!GetClassInfoExW(instance, kClassName, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
  }
  window_.reset(CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr));
  SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

UiTasks::~UiTasks() {
  // Destroying the window still sends it messages; with the pointer cleared they go to the default
  // procedure instead of a half-destroyed object.
  if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
  posted_.Close();
}

bool UiTasks::Post(Task task) {
  if (!window_) return false;
  return posted_.Post(std::move(task));
}

UiTasks::DelayedId UiTasks::RunAfter(int delayMs, Task task) {
  const DelayedId id = nextTimer_++;
  delayed_.emplace(id, std::move(task));
  SetTimer(window_.get(), id, static_cast<UINT>(delayMs > 0 ? delayMs : 0), nullptr);
  return id;
}

void UiTasks::Cancel(DelayedId id) {
  // A tick already queued finds no task and does nothing.
  if (delayed_.erase(id) > 0) KillTimer(window_.get(), id);
}

void UiTasks::RunPending() { posted_.RunPending(); }

LRESULT CALLBACK UiTasks::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<UiTasks*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && message == kWakeMessage) {
    self->RunPending();
    return 0;
  }
  if (self && message == WM_TIMER) {
    // System timers repeat, so this one is killed at its first tick to run the task once.
    KillTimer(window, wParam);
    const auto found = self->delayed_.find(wParam);
    if (found == self->delayed_.end()) return 0;
    // The entry leaves the map before the task runs, so the task may call RunAfter or dispatch
    // messages itself.
    Task task = std::move(found->second);
    self->delayed_.erase(found);
    task();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace lorvane
