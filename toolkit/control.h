// The base of every control a window design is made of: one child window
// (or, for timers and drop targets, a registration) with its geometry,
// visibility and the event slots handlers are bound to.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/design.h"
#include "toolkit/win_handles.h"

namespace lorvane {

struct ControlEvents {
  std::function<void()> leftButtonDown;
  std::function<void()> doubleClick;
  std::function<void()> click;
  std::function<void()> tick;
  std::function<void()> selectionChanged;
  std::function<void()> mouseWheel;
  std::function<void(const std::wstring& path)> fileDropped;
};

class Control {
 public:
  Control(const ControlDesign& design, Control* parent) : design_(design), parent_(parent) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlDesign& design() const { return design_; }
  const char* name() const { return design_.name; }
  Control* parent() const { return parent_; }
  HWND Handle() const { return window_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int x) { Move(x, top_); }
  void SetTop(int y) { Move(left_, y); }
  virtual void Move(int x, int y);
  // Moves the window and adds its bounds before and after to `spot` instead
  // of invalidating them, so a caller moving many controls invalidates all
  // the moves at once.
  void MoveGathered(int x, int y, RECT& spot);
  RECT Bounds() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  virtual void Resize(int width, int height);

  virtual bool Visible() const;
  virtual void SetVisible(bool visible);
  virtual bool Enabled() const;
  virtual void SetEnabled(bool enabled);

  ControlEvents events;

  // The control behind a child window of ours, or nullptr.
  static Control* FromHandle(HWND window);
  // Unlinks the window from this object (its properties go), before either
  // is destroyed.
  virtual void Detach();

  // Messages a parent receives about this child (WM_COMMAND, WM_CTLCOLOR*).
  virtual void OnCommand(int /*notification*/) {}
  virtual HBRUSH OnCtlColor(HDC /*dc*/) { return nullptr; }

 protected:
  friend class Form;
  // Called after the control's position changed; before is its old bounds.
  virtual void Moved(const RECT& /*before*/) {}
  void Attach(HWND window);
  void SetGeometry(int x, int y, int width, int height) { left_ = x, top_ = y, width_ = width, height_ = height; }
  // Paints the parent's look behind this control into the area of dc (whose
  // origin is this control's top-left corner).
  void PaintParentBehind(HDC dc, const RECT& area) const;

  const ControlDesign& design_;
  Control* parent_;
  HWND window_ = nullptr;
  // False for windows that paint nothing themselves: their moves skip the
  // system's redraw work, and Moved() invalidates what needs it.
  bool redrawOnMove_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// Messages every control that paints itself over its parent's look answers
// alike: no background erase (nothing to flicker), WM_PAINT through
// paint(dc, area), and the mouse let through to the panel while nobody
// listens to the control, so the panel can still be dragged by that spot.
template <typename Paint>
std::optional<LRESULT> SelfPaintMessage(HWND window, UINT message, bool listened, Paint&& paint) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PaintScope scope(window);
      paint(scope.dc(), scope.area());
      return 0;
    }
    case WM_NCHITTEST:
      if (!listened) return HTTRANSPARENT;
      break;
    default: break;
  }
  return std::nullopt;
}

inline COLORREF ToColorRef(std::uint32_t rgb) { return static_cast<COLORREF>(rgb); }

// Routes WM_COMMAND and WM_CTLCOLOR* sent to a parent to the child control.
bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace lorvane
