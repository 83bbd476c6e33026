// Accepts files dragged from the shell onto another control.
#pragma once
#include <windows.h>

#include "toolkit/control.h"

namespace lorvane {

// Makes a control accept files dragged from the shell; each dropped file's
// path is handed to events.fileDropped.
class DropTarget : public Control {
 public:
  using Control::Control;
  void RegisterOver(Control& target);
  Control* target() const { return target_; }
  // The drop target registered over a control's window, or nullptr.
  static DropTarget* Over(HWND window);
  void Detach() override;
  bool Visible() const override { return false; }
  void SetVisible(bool) override {}

 private:
  Control* target_ = nullptr;
};

}  // namespace lorvane
