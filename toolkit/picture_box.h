// A static child that shows a picture and parents other controls; the
// panels of the gadget are picture boxes.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/picture.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class Label;

// A static child that shows a picture at its natural size (or its own
// background colour) and parents other controls.
class PictureBox : public Control {
 public:
  using Control::Control;
  // Shows the picture decoded from an image file's bytes. False, with the old
  // picture kept, when the bytes do not decode.
  bool SetPicture(std::span<const std::uint8_t> imageFile);
  // Shows a picture decoded elsewhere (for example on a worker thread).
  void SetPicture(Picture picture);
  // Shows embedded artwork at the box's scale, picked again when the scale changes.
  void SetArt(int resourceId);
  void ClearPicture();
  bool HasPicture() const { return !picture_.empty(); }
  const Picture& picture() const { return picture_; }

  void Resize(int width, int height) override;

  // Paints what this box looks like into the area of dc, with the box's
  // top-left corner at origin in dc.
  void PaintAppearance(HDC dc, POINT origin, const RECT& area) const;
  // A brush that paints this box's look for a child at (x, y), used so that
  // standard check boxes look transparent over the picture.
  HBRUSH BackgroundBrushFor(HDC childDc, int childX, int childY);

  // A child label whose caption this box draws (see Label::LetParentPaint).
  void AdoptLabel(const Label* label) { adoptedLabels_.push_back(label); }
  void PaintAdoptedLabels(HDC dc, const RECT& area) const;
  // Repaints `area` of the box, and the children over it that let the box
  // show through (image buttons get their faces back from the box's paint
  // itself); the others paint only the box's look under their own face,
  // which did not change, so they are left alone.
  void InvalidateArea(const RECT& area) const;
  // Leaves the children that paint themselves opaquely over `area` out of
  // dc's clip.
  void ExcludeOpaqueChildren(HDC dc, const RECT& area) const;
  // Puts back the faces of the image buttons over `area` that this box's
  // paint covered: a see-through button shows the box under it, so it is
  // composed here, in the box's paint, rather than repainted after it.
  void ComposeFacesOver(HDC dc, const RECT& area) const;

 protected:
  void Rescaled() override;
  // Forgets the cached look of this box and of the boxes inside it, and
  // repaints them with their children.
  void InvalidateLook();
  // The box's look (what is behind it, its colour, its picture) is composed
  // once into a bitmap kept selected in a memory DC; painting the box, or a
  // child over it, is then a single BitBlt.
  HDC LookDc() const;
  void ComposeLook(HDC dc) const;
  void ForgetLook() const;
  static BOOL CALLBACK ForgetNestedLook(HWND child, LPARAM);
  // The box's child windows, listed once (each step of a walk through them
  // is a server round trip under Wine) and again after a child came or went.
  const std::vector<HWND>& ChildWindows() const;

  Picture picture_;
  int art_ = 0;  // the embedded artwork shown, 0 = none or another picture
  mutable UniqueBitmap look_;
  mutable UniqueMemoryDc lookDc_;
  std::vector<const Label*> adoptedLabels_;
  UniqueBrush backgroundBrush_;
  mutable std::vector<HWND> childWindows_;
  mutable bool childrenKnown_ = false;
  // Calls visit(child, bounds, overlap) for each shown child that lets the
  // box show through and lies over `area`; bounds and overlap in the box's
  // coordinates.
  using SeeThroughVisit = std::function<void(HWND child, const RECT& bounds, RECT overlap)>;
  void ForSeeThroughChildrenOver(const RECT& area, const SeeThroughVisit& visit) const;
  // Children found to be image buttons (a window stays one for good).
  bool ComposesFaceOf(HWND child) const;
  mutable std::vector<HWND> faceChildren_;
  friend LRESULT CALLBACK PictureBoxProc(HWND, UINT, WPARAM, LPARAM);
};

// The picture box behind a control, or nullptr when it has another kind of parent.
PictureBox* AsPictureBox(Control* control);

LRESULT CALLBACK PictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace lorvane
