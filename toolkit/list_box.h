// A standard list box; the gadget keeps name lists in hidden ones.
#pragma once
#include <windows.h>
#include <string>

#include "toolkit/control.h"

namespace lorvane {

class ListBox : public Control {
 public:
  using Control::Control;
  void AddItem(const std::wstring& text);
  int Count() const;
  std::wstring ItemText(int index) const;
};

}  // namespace lorvane
