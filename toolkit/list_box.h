// A standard list box; the gadget keeps name lists in hidden ones.
#pragma once
#include <windows.h>
#include <string>

#include "toolkit/control.h"

namespace lorvane {

class ListBox : public Control {
 public:
  using Control::Control;
  void AddItem(const std::string& text);
  int Count() const;
  std::string ItemText(int index) const;
};

}  // namespace lorvane
