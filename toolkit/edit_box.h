// A single-line edit field with the design's colours.
#pragma once
#include <windows.h>
#include <string>

#include "toolkit/control.h"
#include "toolkit/win_handles.h"

namespace lorvane {

// Besides its text, it reports a double-click (events.doubleClick) and a roll
// of the mouse wheel it receives while it has the focus (events.mouseWheel).
class EditBox : public Control {
 public:
  using Control::Control;
  std::string Text() const;
  void SetText(const std::string& text);
  HBRUSH OnCtlColor(HDC dc) override;
  // Puts this object between the system's edit control and its messages.
  void Subclass();
  void Detach() override;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  UniqueBrush ownBrush_;
  WNDPROC systemProc_ = nullptr;
};

}  // namespace lorvane
