// Builds the controls of one window from its design table and finds them by
// their design names.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/design.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class Form {
 public:
  // Creates every control of design inside window, in table order. Earlier
  // rows end up above later ones where controls overlap.
  Form(HWND window, HINSTANCE instance, const WindowDesign& design);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  HWND window() const { return window_; }
  Control* Find(const char* name) const;
  // The control of that design name and kind; a missing name is a fault in
  // the design table, caught by the layout tests.
  template <typename T>
  T& Get(const char* name) const {
    T* control = dynamic_cast<T*>(Find(name));
    if (!control) FatalAppExitA(0, name);
    return *control;
  }
  Timer* TimerById(UINT_PTR id) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  // Loads every control's design picture again, drawn for dpi (after
  // WM_DPICHANGED; the controls start with their window's DPI).
  void ShowPicturesAt(unsigned dpi);

 private:
  std::unique_ptr<Control> CreateControl(const ControlDesign& design, int index, HINSTANCE instance);
  HFONT FontFor(const FontDesign* font);

  HWND window_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::pair<const FontDesign*, UniqueFont>> fonts_;
};

// Dispatches a window's WM_TIMER to the form's timer of that id.
bool DispatchTimer(const Form& form, WPARAM timerId);

}  // namespace lorvane
