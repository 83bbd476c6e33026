// A caption drawn over its parent's look.
#pragma once
#include <windows.h>
#include <string>

#include "toolkit/control.h"

namespace lorvane {

// Caption drawn over the parent's look; no background of its own.
class Label : public Control {
 public:
  using Control::Control;
  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& caption);
  void Paint(HDC dc, const RECT& area) const;
  // Draws the caption alone, with the label's top-left corner at origin. The
  // label's font stays selected in dc: the caller puts its own back.
  void DrawCaption(HDC dc, POINT origin) const;
  void SetFont(HFONT font) { font_ = font; }

  // From now on the parent picture box draws this label's caption while it
  // paints itself, and the label's own window (kept, with its position)
  // stays hidden: the label's visibility is its own. Many labels that move
  // together, like the spectrum bars, then cost one repaint of the panel
  // instead of one each, and moving a hidden window costs the system far
  // less than moving a shown one.
  void LetParentPaint();
  bool paintedByParent() const { return paintedByParent_; }
  bool Visible() const override;
  void SetVisible(bool visible) override;
  // Has the parent repaint `rect` (in its coordinates).
  void InvalidateOnParent(const RECT& rect) const;

 protected:
  void Moved(const RECT& before) override;

 private:
  std::wstring caption_;
  HFONT font_ = nullptr;
  bool paintedByParent_ = false;
  bool shownByParent_ = false;  // the visibility of a label its parent paints
  friend class Form;
};

LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace lorvane
