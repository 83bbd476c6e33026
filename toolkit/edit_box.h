// A single-line edit field with the design's colours.
#pragma once
#include <windows.h>
#include <string>

#include "toolkit/control.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class EditBox : public Control {
 public:
  using Control::Control;
  std::string Text() const;
  void SetText(const std::string& text);
  HBRUSH OnCtlColor(HDC dc) override;

 private:
  UniqueBrush ownBrush_;
};

}  // namespace lorvane
