// A single-line edit field with the design's colours; a double-click reaches
// events.doubleClick after the field has done its own (selecting a word), and
// a roll of the wheel it receives (while it has the focus) events.mouseWheel.
#pragma once
#include <windows.h>
#include <string>

#include "toolkit/control.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class EditBox : public Control {
 public:
  using Control::Control;
  std::wstring Text() const;
  void SetText(const std::wstring& text);
  HBRUSH OnCtlColor(HDC dc) override;
  void Detach() override;

  // Subclasses the field once, so its mouse events reach the slots.
  void ListenToMouse();

 private:
  static LRESULT CALLBACK MouseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);
  UniqueBrush ownBrush_;
  bool subclassed_ = false;
};

}  // namespace lorvane
