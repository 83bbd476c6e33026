#include "app/single_instance.h"

namespace lorvane {

InstanceGuard::InstanceGuard(const char* name) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name);
  const DWORD error = GetLastError();
  event_.reset(event);
  // A copy running elevated made the event with a security its unelevated
  // peers may not open: it exists, so that copy runs. Any other failure
  // leaves nothing to guard with, and this copy runs.
  first_ = event ? error != ERROR_ALREADY_EXISTS : error != ERROR_ACCESS_DENIED;
}

void ActivateRunningInstance(const char* name, std::uint32_t marker) {
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (reinterpret_cast<UINT_PTR>(GetPropA(window, name)) != marker) continue;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    return;
  }
}

void MarkInstanceWindow(HWND window, const char* name, std::uint32_t marker) {
  SetPropA(window, name, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(marker)));
}

}  // namespace lorvane
