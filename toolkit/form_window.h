// A borderless top-level window built from a window design.
#pragma once
#include <windows.h>

#include <memory>

#include "toolkit/design.h"
#include "toolkit/form.h"

namespace lorvane {

class FormWindow {
 public:
  explicit FormWindow(const WindowDesign& design) : design_(design) {}
  virtual ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Creates the window, hidden, at its design position and size, with every
  // control of its design.
  bool Create(HINSTANCE instance);
  HWND Handle() const { return window_; }
  Form& form() const { return *form_; }
  const WindowDesign& design() const { return design_; }

 protected:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const WindowDesign& design_;
  HWND window_ = nullptr;
  std::unique_ptr<Form> form_;
};

}  // namespace lorvane
