// Check boxes, radio buttons and push buttons.
#pragma once
#include <windows.h>

#include "toolkit/control.h"
#include "toolkit/win_handles.h"

namespace lorvane {

// Check boxes, radio buttons and push buttons: standard BUTTON windows.
class ButtonControl : public Control {
 public:
  using Control::Control;
  bool Checked() const;
  void SetChecked(bool checked);
  void OnCommand(int notification) override;
  HBRUSH OnCtlColor(HDC dc) override;

 private:
  UniqueBrush ownBrush_;
};
using CheckBox = ButtonControl;
using RadioButton = ButtonControl;
using PushButton = ButtonControl;

}  // namespace lorvane
