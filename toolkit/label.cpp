#include "toolkit/label.h"

#include "toolkit/picture_box.h"

namespace lorvane {

void Label::SetCaption(const std::wstring& caption) {
  caption_ = caption;
  if (!window_) return;
  SetWindowTextW(window_, caption_.c_str());
  if (paintedByParent_)
    InvalidateOnParent(Bounds());
  else
    InvalidateRect(window_, nullptr, FALSE);
}

void Label::LetParentPaint() {
  auto* box = AsPictureBox(parent_);
  if (!box || !window_ || paintedByParent_) return;
  // Read before the window is hidden below, or the label would count as invisible from then on.
  shownByParent_ = Control::Visible();
  paintedByParent_ = true;
  redrawOnMove_ = false;
  box->AdoptLabel(this);
  // The base version is named because the label's own SetVisible would now only change
  // shownByParent_.
  Control::SetVisible(false);
  InvalidateOnParent(Bounds());
}

bool Label::Visible() const { return paintedByParent_ ? shownByParent_ : Control::Visible(); }

void Label::SetVisible(bool visible) {
  if (!paintedByParent_) {
    Control::SetVisible(visible);
    return;
  }
  shownByParent_ = visible;
  InvalidateOnParent(Bounds());
}

void Label::Moved(const RECT& before) {
  if (!paintedByParent_) return;
  // One invalidation covering both spots: each one is a server call under
  // Wine, while repainting the strip between them is a cheap copy.
  RECT covered;
  const RECT after = Bounds();
  // A label 100 wide that moves from x 10 to x 30 invalidates 10 to 130.
  UnionRect(&covered, &before, &after);
  InvalidateOnParent(covered);
}

void Label::InvalidateOnParent(const RECT& rect) const {
  if (PictureBox* box = AsPictureBox(parent_)) return box->InvalidateArea(rect);
  if (parent_ && parent_->Handle()) InvalidateRect(parent_->Handle(), &rect, FALSE);
}

void Label::Paint(HDC dc, const RECT& area) const {
  PaintParentBehind(dc, area);
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  DrawCaption(dc, POINT{0, 0});
  SelectObject(dc, font);
}

void Label::DrawCaption(HDC dc, POINT origin) const {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, design_.textColor != kNoColor ? ToColorRef(design_.textColor) : RGB(0, 0, 0));
  // Selecting a font into a window's DC, or a DC made like it, reads the X
  // resources again under Wine (three system calls and two file opens): a
  // font already selected, as in a row of bars, is not selected again.
  if (font_ && GetCurrentObject(dc, OBJ_FONT) != font_) SelectObject(dc, font_);
  RECT box{origin.x, origin.y, origin.x + width_, origin.y + height_};
  UINT format = DT_NOPREFIX | (design_.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  if (design_.align == TextAlign::Center) format |= DT_CENTER;
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &box, format);
}

namespace {
// The label behind a window is looked up (a server round trip under Wine)
// only for the messages a label answers: a move alone brings two others.
bool LabelAnswers(UINT message) {
  return message == WM_ERASEBKGND || message == WM_PAINT || message == WM_NCHITTEST || message == WM_LBUTTONDOWN;
}
}  // namespace

LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* label = LabelAnswers(message) ? static_cast<Label*>(Control::FromHandle(window)) : nullptr;
  if (label) {
    const auto painted = SelfPaintMessage(window, message, static_cast<bool>(label->events.leftButtonDown),
                                          [label](HDC dc, const RECT& area) { label->Paint(dc, area); });
    if (painted) return *painted;
    if (message == WM_LBUTTONDOWN) {
      if (label->events.leftButtonDown) label->events.leftButtonDown();
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace lorvane
