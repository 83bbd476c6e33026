#include "app/startup.h"

#include "app/gadget.h"
#include "toolkit/load_dialog.h"

namespace lorvane {

bool IsAlreadyRunning(const char* name) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, name);
  const DWORD error = GetLastError();
  if (event && error == ERROR_ALREADY_EXISTS) {
    CloseHandle(event);
    return true;
  }
  // A copy running elevated made the event with a security its unelevated
  // peers may not open: it exists, so that copy runs.
  if (!event && error == ERROR_ACCESS_DENIED) return true;
  // Kept open on purpose: the name marks this process as the running one
  // until it ends.
  return false;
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

void ApplyRoundedRegion(HWND window, int ellipse) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  HRGN region =
      CreateRoundRectRgn(0, 0, bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1, ellipse, ellipse);
  // The window owns the region from here on.
  if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

int RunLorvane(HINSTANCE instance) {
  InitLoadDialogModule();

  Gadget gadget;
  if (!gadget.Create(instance)) return 1;
  if (!gadget.Start({InstanceGuardName, InstanceMarker})) {
    // Another instance runs and has been brought forward.
    ExitProcess(0);
  }
  gadget.Show();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace lorvane
