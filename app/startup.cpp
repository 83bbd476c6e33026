#include "app/startup.h"

#include <memory>

#include "app/gadget.h"
#include "toolkit/load_dialog.h"

namespace lorvane {

void ApplyRoundedRegion(HWND window, int ellipse) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  HRGN region =
      CreateRoundRectRgn(0, 0, bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1, ellipse, ellipse);
  // The window owns the region from here on.
  if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

int RunLorvane(HINSTANCE instance, const InstanceIdentity& identity) {
  // Held until the process ends: while it is, later copies stop here.
  const InstanceGuard guard(identity.guardName);
  if (!guard.first()) {
    ActivateRunningInstance(identity.guardName, identity.marker);
    return 0;
  }
  InitLoadDialogModule();

  const std::unique_ptr<Gadget> gadget = Gadget::Make(instance);
  if (!gadget) return 1;
  gadget->Start(identity);
  gadget->Show();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace lorvane
