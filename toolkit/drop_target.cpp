/*
 * Ties a DropTarget to another control's window: RegisterOver stores the object's address as a
 * window property, Over reads it back, and Detach removes it if that window still exists.
 */
#include "toolkit/drop_target.h"

#include <shellapi.h>

namespace lorvane {

namespace {
constexpr char kDropTargetProp[] = "Lorvane.DropTarget";
}  // namespace

DropTarget* DropTarget::Over(HWND window) { return static_cast<DropTarget*>(GetPropA(window, kDropTargetProp)); }

void DropTarget::Detach() {
  if (target_ && IsWindow(target_->Handle())) {
    DragAcceptFiles(target_->Handle(), FALSE);
    RemovePropA(target_->Handle(), kDropTargetProp);
  }
}

void DropTarget::RegisterOver(Control& target) {
  target_ = &target;
  SetPropA(target.Handle(), kDropTargetProp, this);
  DragAcceptFiles(target.Handle(), TRUE);
}

}  // namespace lorvane
