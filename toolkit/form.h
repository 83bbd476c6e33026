// Builds the controls of one window from its design table and finds them by
// their design names.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/design.h"
#include "toolkit/design_scale.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class Form {
 public:
  // Creates every control of design inside window, in table order, at the
  // scale given. Earlier rows end up above later ones where controls overlap.
  Form(HWND window, HINSTANCE instance, const WindowDesign& design, const DesignScale& scale);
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
  // The scale the controls stand at; it changes in place with Rescale.
  const DesignScale& scale() const { return scale_; }
  // Puts every control at its place for the new scale, with fonts and
  // artwork made for it.
  void Rescale(const DesignScale& scale);
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

 private:
  std::unique_ptr<Control> CreateControl(const ControlDesign& design, int index, HINSTANCE instance);
  HFONT FontFor(const FontDesign* font);

  void ApplyFont(Control& control);

  HWND window_;
  DesignScale scale_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::pair<const FontDesign*, UniqueFont>> fonts_;
};

// Dispatches a window's WM_TIMER to the form's timer of that id.
bool DispatchTimer(const Form& form, WPARAM timerId);

}  // namespace lorvane
