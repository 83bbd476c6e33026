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

  // Creates the window, hidden, at its design position and its design size
  // scaled to the window's DPI, with every control of its design.
  bool Create(HINSTANCE instance);
  HWND Handle() const { return window_; }
  Form& form() const { return *form_; }
  const WindowDesign& design() const { return design_; }
  // The scale of the window and its controls; it follows the window's monitor.
  const DesignScale& scale() const { return form_->scale(); }
  // The window's size in design lengths, kept across changes of scale.
  void ResizeToDesign(int width, int height);

 protected:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's DPI changed (it moved to another monitor, or the monitor's
  // scale changed): it takes the suggested place at its design size for the
  // new scale, and its controls follow.
  virtual void OnDpiChanged(const DesignScale& scale, const RECT& suggested);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const WindowDesign& design_;
  HWND window_ = nullptr;
  int designWidth_ = 0;
  int designHeight_ = 0;
  std::unique_ptr<Form> form_;
};

}  // namespace lorvane
