#include "toolkit/picture_box.h"

#include <shellapi.h>

#include <string>

#include "toolkit/control_art.h"
#include "toolkit/drop_target.h"
#include "toolkit/label.h"
#include "toolkit/png_control.h"
#include "toolkit/png_paint.h"

namespace lorvane {

PictureBox* AsPictureBox(Control* control) { return dynamic_cast<PictureBox*>(control); }

bool PictureBox::SetPicture(std::span<const std::uint8_t> imageFile) {
  Picture decoded = Picture::FromBytes(imageFile);
  if (decoded.empty()) return false;
  picture_ = std::move(decoded);
  art_ = 0;
  InvalidateLook();
  return true;
}

void PictureBox::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  art_ = 0;
  InvalidateLook();
}

void PictureBox::SetArt(int resourceId) {
  Picture art = ControlArt(resourceId, scale_);
  if (art.empty()) return;
  picture_ = std::move(art);
  art_ = resourceId;
  InvalidateLook();
}

void PictureBox::Rescaled() {
  if (art_ != 0) picture_ = ControlArt(art_, scale_);
  InvalidateLook();
}

void PictureBox::ClearPicture() {
  art_ = 0;
  picture_ = Picture();
  InvalidateLook();
}

void PictureBox::Resize(int width, int height) {
  Control::Resize(width, height);
  InvalidateLook();
}

BOOL CALLBACK PictureBox::ForgetNestedLook(HWND child, LPARAM) {
  if (auto* box = dynamic_cast<PictureBox*>(Control::FromHandle(child))) {
    box->ForgetLook();
    box->backgroundBrush_.reset();
  }
  return TRUE;
}

void PictureBox::ForgetLook() const {
  lookDc_.reset();  // before the bitmap selected into it
  look_.reset();
}

void PictureBox::InvalidateLook() {
  ForgetLook();
  backgroundBrush_.reset();
  if (!window_) return;
  EnumChildWindows(window_, ForgetNestedLook, 0);
  // Children paint this box's look behind themselves, so they repaint too.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

HDC PictureBox::LookDc() const {
  if (!lookDc_ && width_ > 0 && height_ > 0) {
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap look(CreateCompatibleBitmap(screen.get(), width_, height_));
    if (!memory || !look) return nullptr;
    SelectObject(memory.get(), look.get());  // stays selected for the DC's life
    ComposeLook(memory.get());
    look_ = std::move(look);
    lookDc_ = std::move(memory);
  }
  return lookDc_.get();
}

void PictureBox::ComposeLook(HDC dc) const {
  RECT area{0, 0, width_, height_};
  if (PictureBox* box = AsPictureBox(parent_)) {
    box->PaintAppearance(dc, POINT{-left_, -top_}, area);
  } else {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  }
  if (design_.backColor != kNoColor) {
    UniqueBrush fill(CreateSolidBrush(ToColorRef(design_.backColor)));
    FillRect(dc, &area, fill.get());
  }
  picture_.Draw(dc, 0, 0);
}

void PictureBox::PaintAppearance(HDC dc, POINT origin, const RECT& area) const {
  HDC look = LookDc();
  if (!look) return;
  // Only the part of the box that falls inside area is copied.
  RECT box{origin.x, origin.y, origin.x + width_, origin.y + height_};
  RECT part;
  if (!IntersectRect(&part, &box, &area)) return;
  BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, look, part.left - origin.x,
         part.top - origin.y, SRCCOPY);
}

void PictureBox::PaintAdoptedLabels(HDC dc, const RECT& area) const {
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  bool drawn = false;
  for (const Label* label : adoptedLabels_) {
    const RECT bounds = label->Bounds();
    RECT overlap;
    if (label->Visible() && IntersectRect(&overlap, &bounds, &area)) {
      label->DrawCaption(dc, POINT{bounds.left, bounds.top});
      drawn = true;
    }
  }
  if (drawn) SelectObject(dc, font);
}

HBRUSH PictureBox::BackgroundBrushFor(HDC childDc, int childX, int childY) {
  if (!backgroundBrush_) {
    if (!LookDc()) return nullptr;
    // The brush keeps its own copy of the pattern.
    backgroundBrush_.reset(CreatePatternBrush(look_.get()));
  }
  SetBrushOrgEx(childDc, -childX, -childY, nullptr);
  return backgroundBrush_.get();
}

const std::vector<HWND>& PictureBox::ChildWindows() const {
  if (!childrenKnown_) {
    childWindows_.clear();
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      childWindows_.push_back(child);
    childrenKnown_ = true;
  }
  return childWindows_;
}

void PictureBox::ForSeeThroughChildrenOver(const RECT& area, const SeeThroughVisit& visit) const {
  RECT self;
  GetWindowRect(window_, &self);
  for (HWND child : ChildWindows()) {
    if (!(GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) || !IsWindowVisible(child)) continue;
    RECT box;
    RECT overlap;
    if (!GetWindowRect(child, &box)) continue;
    OffsetRect(&box, -self.left, -self.top);
    if (IntersectRect(&overlap, &box, &area)) visit(child, box, overlap);
  }
}

void PictureBox::InvalidateArea(const RECT& area) const {
  if (!window_) return;
  RedrawWindow(window_, &area, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  // The box's paint puts back the image buttons' faces, where it can reach them.
  const bool paintsOverChildren = !(GetWindowLongPtrA(window_, GWL_STYLE) & WS_CLIPCHILDREN);
  ForSeeThroughChildrenOver(area, [&](HWND child, const RECT& box, RECT overlap) {
    if (paintsOverChildren && ComposesFaceOf(child)) return;
    OffsetRect(&overlap, -box.left, -box.top);
    InvalidateRect(child, &overlap, FALSE);
  });
}

bool PictureBox::ComposesFaceOf(HWND child) const {
  for (HWND known : faceChildren_)
    if (known == child) return true;
  if (GetPropValue(child, kTypeProp) != kTypeImageButton) return false;
  faceChildren_.push_back(child);
  return true;
}

void PictureBox::ComposeFacesOver(HDC dc, const RECT& area) const {
  // Clipped by its children, the box's paint never covers their faces.
  if (GetWindowLongPtrA(window_, GWL_STYLE) & WS_CLIPCHILDREN) return;
  ForSeeThroughChildrenOver(area, [&](HWND child, const RECT& box, RECT) {
    if (!ComposesFaceOf(child)) return;
    ComposeOnParent(child, dc, POINT{box.left, box.top}, [this, box](HDC behind) {
      PaintAppearance(behind, POINT{0, 0}, box);
      PaintAdoptedLabels(behind, box);
    });
  });
}

void PictureBox::ExcludeOpaqueChildren(HDC dc, const RECT& area) const {
  // With WS_CLIPCHILDREN the system does this; a skinned control on the box
  // takes that style away, because it needs the box painted under it.
  if (GetWindowLongPtrA(window_, GWL_STYLE) & WS_CLIPCHILDREN) return;
  RECT self;
  GetWindowRect(window_, &self);
  for (HWND child : ChildWindows()) {
    RECT box;
    const bool transparent = (GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
    if (!IsWindowVisible(child) || transparent || !GetWindowRect(child, &box)) continue;
    OffsetRect(&box, -self.left, -self.top);
    // Only children over the painted area need leaving out; asking a child
    // for its region is a server round trip under Wine.
    RECT overlap;
    if (!IntersectRect(&overlap, &box, &area)) continue;
    // Labels this box draws have an empty region: their spot is the box's.
    RECT region;
    if (GetWindowRgnBox(child, &region) == NULLREGION) continue;
    ExcludeClipRect(dc, box.left, box.top, box.right, box.bottom);
  }
}

LRESULT CALLBACK PictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = static_cast<PictureBox*>(Control::FromHandle(window));
  LRESULT routed = 0;
  if (RouteChildMessage(message, wParam, lParam, routed)) return routed;
  if (box) {
    switch (message) {
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: {
        // The look is already composed: one copy, nothing to flicker.
        PaintScope scope(window);
        // Children that paint their own face are not painted over first.
        box->ExcludeOpaqueChildren(scope.dc(), scope.area());
        box->PaintAppearance(scope.dc(), POINT{0, 0}, scope.area());
        box->PaintAdoptedLabels(scope.dc(), scope.area());
        box->ComposeFacesOver(scope.dc(), scope.area());
        return 0;
      }
      case WM_PRINTCLIENT: {
        // A skinned child asks for the look under it, to compose its faces on.
        const auto dc = reinterpret_cast<HDC>(wParam);
        // Only what the DC can show: a button asks for the few pixels under it.
        RECT area;
        if (GetClipBox(dc, &area) == ERROR) GetClientRect(window, &area);
        box->PaintAppearance(dc, POINT{0, 0}, area);
        box->PaintAdoptedLabels(dc, area);
        return 0;
      }
      case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) {
          box->childrenKnown_ = false;
          box->faceChildren_.clear();
        }
        break;
      case WM_LBUTTONDOWN:
        if (box->events.leftButtonDown) box->events.leftButtonDown();
        return 0;
      case WM_LBUTTONDBLCLK:
        if (box->events.doubleClick) box->events.doubleClick();
        return 0;
      case WM_DROPFILES: {
        auto drop = reinterpret_cast<HDROP>(wParam);
        auto* target = DropTarget::Over(window);
        // One path per drop: the first file dragged. Read wide, so a name the
        // ANSI code page cannot hold still names the file.
        const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
        if (target && target->events.fileDropped && length > 0) {
          std::wstring path(length + 1, L'\0');
          path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
          DragFinish(drop);
          if (!path.empty()) target->events.fileDropped(path);
          return 0;
        }
        DragFinish(drop);
        return 0;
      }
      default: break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace lorvane
