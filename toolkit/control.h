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
#include "toolkit/design_scale.h"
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

  // Position and size in design lengths (96 DPI); the window itself stands
  // at their scaled pixels.
  int Left() const { return place_.x; }
  int Top() const { return place_.y; }
  int Width() const { return place_.width; }
  int Height() const { return place_.height; }
  void SetLeft(int x) { Move(x, place_.y); }
  void SetTop(int y) { Move(place_.x, y); }
  virtual void Move(int x, int y);
  // Moves the window and adds its bounds before and after to `spot` instead
  // of invalidating them, so a caller moving many controls invalidates all
  // the moves at once.
  void MoveGathered(int x, int y, RECT& spot);
  // In pixels of the parent's client area.
  RECT Bounds() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  virtual void Resize(int width, int height);
  const DesignScale& scale() const { return scale_; }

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
  // Called after the scale changed and the window took its new bounds: the
  // control picks what it shows anew for that scale.
  virtual void Rescaled() {}
  void Attach(HWND window);
  void SetGeometry(const DesignRect& place, const DesignScale& scale);
  // Paints the parent's look behind this control into the area of dc (whose
  // origin is this control's top-left corner).
  void PaintParentBehind(HDC dc, const RECT& area) const;

  const ControlDesign& design_;
  Control* parent_;
  HWND window_ = nullptr;
  // False for windows that paint nothing themselves: their moves skip the
  // system's redraw work, and Moved() invalidates what needs it.
  bool redrawOnMove_ = true;
  DesignScale scale_;
  DesignRect place_;
  // The scaled place, in pixels: what the window's painting works with.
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
