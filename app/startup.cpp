#include "app/startup.h"

#include <memory>

#include "app/gadget.h"
#include "toolkit/load_dialog.h"

namespace lorvane {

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
