#include "toolkit/ui_tasks.h"

#include <utility>

namespace lorvane {

namespace {
constexpr wchar_t kClassName[] = L"LorvaneUiTasks";
constexpr UINT kWakeMessage = WM_APP + 0x100;
}  // namespace

UiTasks::UiTasks() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXW wc{};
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
  if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
  std::lock_guard lock(mutex_);
  posted_.clear();
}

bool UiTasks::Post(Task task) {
  std::lock_guard lock(mutex_);
  if (!window_) return false;
  posted_.push_back(std::move(task));
  // One wake message stands for every task queued until it is handled.
  if (!wakeQueued_) wakeQueued_ = PostMessageA(window_.get(), kWakeMessage, 0, 0) != FALSE;
  return true;
}

void UiTasks::RunAfter(int delayMs, Task task) {
  const UINT_PTR id = nextTimer_++;
  delayed_.emplace(id, std::move(task));
  SetTimer(window_.get(), id, static_cast<UINT>(delayMs > 0 ? delayMs : 0), nullptr);
}

void UiTasks::RunPending() {
  std::deque<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
    wakeQueued_ = false;
  }
  for (Task& task : batch) task();
}

LRESULT CALLBACK UiTasks::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<UiTasks*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && message == kWakeMessage) {
    self->RunPending();
    return 0;
  }
  if (self && message == WM_TIMER) {
    KillTimer(window, wParam);
    const auto found = self->delayed_.find(wParam);
    if (found == self->delayed_.end()) return 0;
    Task task = std::move(found->second);
    self->delayed_.erase(found);
    task();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace lorvane
