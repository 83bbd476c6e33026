// A drop-down list.
#pragma once
#include <windows.h>
#include <string>

#include "toolkit/control.h"

namespace lorvane {

class ComboBox : public Control {
 public:
  using Control::Control;
  void AddItem(const std::wstring& text);
  int Count() const;
  // Index from 0, or -1 while nothing is selected.
  int Selected() const;
  void Select(int index);
  void OnCommand(int notification) override;
};

}  // namespace lorvane
