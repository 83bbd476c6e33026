/*
 * Wraps Win32 child windows in objects and turns their messages into painting and calls to event
 * slots. Attach stores the object in a window property, FromHandle reads it back for the window
 * procedures and RouteChildMessage, and Detach ends the link. Painting builds on the parent: a
 * picture box composes its look once, over its own parent's look, and controls on it copy that
 * look behind themselves. A change to a box's look must therefore go through InvalidateLook, which
 * also drops the cached looks and brushes of the boxes nested in it.
 */
#include "app/controls.h"

#include <shellapi.h>

namespace lorvane {

namespace {

constexpr char kControlProp[] = "Lorvane.Control";
constexpr char kDropTargetProp[] = "Lorvane.DropTarget";

// Controls draw what lies behind them, so pixels copied from the old spot
// would be wrong at the new one: a moved control always repaints.
constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;

// The value passes through unchanged, so it must already be in COLORREF order, with red in the
// lowest byte: 0x0000FF is red.
COLORREF ToColorRef(std::uint32_t rgb) { return static_cast<COLORREF>(rgb); }

// Gives nullptr both for a control of another kind and for no control at all, so callers can pass
// a missing parent.
PictureBox* AsPictureBox(Control* control) { return dynamic_cast<PictureBox*>(control); }

}  // namespace

// ---- Control -------------------------------------------------------------

Control* Control::FromHandle(HWND window) {
  return window ? static_cast<Control*>(GetPropA(window, kControlProp)) : nullptr;
}

void Control::Detach() {
  // The window may have been destroyed already, hence the IsWindow check. Once the property is
  // gone, FromHandle gives nullptr and the window procedures fall back to default handling.
  if (window_ && IsWindow(window_)) RemovePropA(window_, kControlProp);
}

void Control::Attach(HWND window) {
  window_ = window;
  // Stored as a Control pointer, which is the type FromHandle casts back to; a pointer of another
  // type here would break that cast.
  if (window_) SetPropA(window_, kControlProp, this);
}

void Control::Move(int x, int y) {
  // Taken before the position is overwritten: Moved() needs the old bounds and reads the new ones
  // from Bounds().
  const RECT before = Bounds();
  left_ = x;
  top_ = y;
  if (window_) SetWindowPos(window_, nullptr, x, y, 0, 0, kMoveFlags | (redrawOnMove_ ? 0 : SWP_NOREDRAW));
  Moved(before);
}

HDWP Control::DeferMove(HDWP batch, int x, int y) {
  const RECT before = Bounds();
  // The stored position changes at once, while the window itself moves only when the caller ends
  // the batch.
  left_ = x;
  top_ = y;
  if (window_ && batch)
    batch = DeferWindowPos(batch, window_, nullptr, x, y, 0, 0, kMoveFlags | (redrawOnMove_ ? 0 : SWP_NOREDRAW));
  Moved(before);
  return batch;
}

void Control::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  if (window_) SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Control::Visible() const {
  // Reads the control's own style bit rather than IsWindowVisible, so a shown control on a hidden
  // parent still counts as visible.
  return window_ && (GetWindowLongPtrA(window_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetVisible(bool visible) {
  if (window_) ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::Enabled() const { return window_ && IsWindowEnabled(window_); }

void Control::SetEnabled(bool enabled) {
  if (window_) EnableWindow(window_, enabled);
}

void Control::PaintParentBehind(HDC dc, const RECT& area) const {
  if (PictureBox* box = AsPictureBox(parent_)) {
    // dc starts at this control's corner, so the parent's corner lies at minus the control's
    // position. For a control at (30, 40) the parent is painted from (-30, -40).
    box->PaintAppearance(dc, POINT{-left_, -top_}, area);
  } else {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// ---- PictureBox ----------------------------------------------------------

bool PictureBox::SetPicture(std::span<const std::uint8_t> imageFile) {
  Picture decoded = Picture::FromBytes(imageFile);
  if (decoded.empty()) return false;
  picture_ = std::move(decoded);
  InvalidateLook();
  return true;
}

void PictureBox::ClearPicture() {
  picture_ = Picture();
  InvalidateLook();
}

void PictureBox::Resize(int width, int height) {
  Control::Resize(width, height);
  // The cached bitmap has the old size, so it has to be composed afresh.
  InvalidateLook();
}

BOOL CALLBACK PictureBox::ForgetNestedLook(HWND child, LPARAM) {
  // EnumChildWindows also visits grandchildren, so boxes at every depth drop looks that were
  // composed over the changed one. Windows without a picture box behind them are passed over, and
  // TRUE keeps the enumeration going.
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
  // The brush holds a copy of the old look, so it goes together with it. A box without a window
  // has nothing to repaint and stops after dropping its caches.
  backgroundBrush_.reset();
  if (!window_) return;
  EnumChildWindows(window_, ForgetNestedLook, 0);
  // Children paint this box's look behind themselves, so they repaint too.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

HDC PictureBox::LookDc() const {
  // Composed on first use and kept until ForgetLook. A box with no width or height gets no look,
  // and callers must cope with a null DC.
  if (!lookDc_ && width_ > 0 && height_ > 0) {
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    // Made from the screen's DC, not the new memory DC: that one still holds a monochrome bitmap,
    // and a bitmap compatible with it would have no colours.
    UniqueBitmap look(CreateCompatibleBitmap(screen.get(), width_, height_));
    if (!memory || !look) return nullptr;
    SelectObject(memory.get(), look.get());  // stays selected for the DC's life
    // This may climb the tree: composing asks a parent box for its look, which composes that one
    // first if it is missing.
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
  // Layers go from back to front: what lies behind the box, then its colour, then its picture.
  // With kNoColor the parent's look stays visible wherever the picture does not cover it.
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
  // The source offset is the distance from the box's corner: with origin (-30, -40) and a part
  // starting at (0, 0), copying starts at pixel (30, 40) of the look.
  BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, look, part.left - origin.x,
         part.top - origin.y, SRCCOPY);
}

void PictureBox::PaintAdoptedLabels(HDC dc, const RECT& area) const {
  // Captions go onto the painted surface, not into the cached look, so a label can move or change
  // its text without the look being composed again. Label bounds are relative to this box, which
  // matches a dc that starts at its corner.
  for (const Label* label : adoptedLabels_) {
    const RECT bounds = label->Bounds();
    RECT overlap;
    if (label->Visible() && IntersectRect(&overlap, &bounds, &area))
      label->DrawCaption(dc, POINT{bounds.left, bounds.top});
  }
}

HBRUSH PictureBox::BackgroundBrushFor(HDC childDc, int childX, int childY) {
  if (!backgroundBrush_) {
    if (!LookDc()) return nullptr;
    // The brush keeps its own copy of the pattern.
    backgroundBrush_.reset(CreatePatternBrush(look_.get()));
  }
  // Shifts the pattern so that the child's corner shows the pixel of the look at its own position:
  // for a child at (30, 40), pixel (30, 40). It is set on each call because children share one
  // brush. The box keeps owning the brush, so callers must not delete it.
  SetBrushOrgEx(childDc, -childX, -childY, nullptr);
  return backgroundBrush_.get();
}

LRESULT CALLBACK PictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = static_cast<PictureBox*>(Control::FromHandle(window));
  LRESULT routed = 0;
  // Messages about child controls come first and are passed on even when this window has no object
  // attached.
  if (RouteChildMessage(message, wParam, lParam, routed)) return routed;
  if (box) {
    switch (message) {
      case WM_ERASEBKGND:
        // Claims the erase as done; the paint that follows covers the background, and erasing
        // first would flicker.
        return 1;
      case WM_PAINT: {
        // The look is already composed: one copy, nothing to flicker.
        PaintScope scope(window);
        box->PaintAppearance(scope.dc(), POINT{0, 0}, scope.area());
        box->PaintAdoptedLabels(scope.dc(), scope.area());
        return 0;
      }
      case WM_LBUTTONDOWN:
        if (box->events.leftButtonDown) box->events.leftButtonDown();
        return 0;
      case WM_LBUTTONDBLCLK:
        if (box->events.doubleClick) box->events.doubleClick();
        return 0;
      case WM_DROPFILES: {
        auto drop = reinterpret_cast<HDROP>(wParam);
        // RegisterOver stored a DropTarget pointer under this property, so the cast must name the
        // same type.
        auto* target = static_cast<DropTarget*>(GetPropA(window, kDropTargetProp));
        char path[MAX_PATH * 2] = {};
        // One path per drop: the first file dragged.
        if (target && target->events.fileDropped && DragQueryFileA(drop, 0, path, sizeof(path)) > 0)
          target->events.fileDropped(path);
        // Frees the drop whether or not anyone took the path. The handler has run by then and
        // worked on a copy of the path.
        DragFinish(drop);
        return 0;
      }
      default:
        break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// ---- Label ---------------------------------------------------------------

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  // Without a window the caption is only stored, ready for later drawing.
  if (!window_) return;
  SetWindowTextA(window_, caption_.c_str());
  if (paintedByParent_)
    InvalidateOnParent(Bounds());
  else
    InvalidateRect(window_, nullptr, FALSE);
}

void Label::LetParentPaint() {
  auto* box = AsPictureBox(parent_);
  // Needs a picture box as parent and an existing window. The last test keeps a second call from
  // adopting the label twice, which would draw its caption twice.
  if (!box || !window_ || paintedByParent_) return;
  paintedByParent_ = true;
  // From here on Move passes SWP_NOREDRAW, and Moved() invalidates the parent instead.
  redrawOnMove_ = false;
  box->AdoptLabel(this);
  // An empty region: the window neither paints nor hides the panel under it.
  SetWindowRgn(window_, CreateRectRgn(0, 0, 0, 0), FALSE);
  InvalidateOnParent(Bounds());
}

void Label::SetVisible(bool visible) {
  // The style must change before the parent repaints, because PaintAdoptedLabels asks Visible()
  // whether to draw the caption.
  Control::SetVisible(visible);
  if (paintedByParent_) InvalidateOnParent(Bounds());
}

void Label::Moved(const RECT& before) {
  if (!paintedByParent_) return;
  // One invalidation covering both spots: each one is a server call under
  // Wine, while repainting the strip between them is a cheap copy.
  RECT covered;
  const RECT after = Bounds();
  // A label 10 pixels high moving from top 40 to top 20 invalidates rows 20 to 50: its old spot,
  // its new spot and the strip between.
  UnionRect(&covered, &before, &after);
  InvalidateOnParent(covered);
}

void Label::InvalidateOnParent(const RECT& rect) const {
  if (parent_ && parent_->Handle()) InvalidateRect(parent_->Handle(), &rect, FALSE);
}

void Label::Paint(HDC dc, const RECT& area) const {
  PaintParentBehind(dc, area);
  DrawCaption(dc, POINT{0, 0});
}

void Label::DrawCaption(HDC dc, POINT origin) const {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, design_.textColor != kNoColor ? ToColorRef(design_.textColor) : RGB(0, 0, 0));
  // The dc may be the parent's, shared by several labels, so the previous font is put back at the
  // end. Without a font of its own the label uses whatever is selected.
  HGDIOBJ previous = font_ ? SelectObject(dc, font_) : nullptr;
  RECT box{origin.x, origin.y, origin.x + width_, origin.y + height_};
  // DT_NOPREFIX makes an ampersand show as itself instead of underlining the next letter.
  UINT format = DT_NOPREFIX | (design_.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  if (design_.align == TextAlign::Center) format |= DT_CENTER;
  DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &box, format);
  if (previous) SelectObject(dc, previous);
}

LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* label = static_cast<Label*>(Control::FromHandle(window));
  if (label) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PaintScope scope(window);
        label->Paint(scope.dc(), scope.area());
        return 0;
      }
      case WM_NCHITTEST:
        // A label nobody listens to lets the mouse through to its panel, so
        // the panel can still be dragged by the spot the label covers.
        if (!label->events.leftButtonDown) return HTTRANSPARENT;
        break;
      case WM_LBUTTONDOWN:
        if (label->events.leftButtonDown) label->events.leftButtonDown();
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// ---- ImageButton ---------------------------------------------------------

bool ImageButton::SetPicture(std::span<const std::uint8_t> imageFile) {
  Picture decoded = Picture::FromBytes(imageFile);
  // The old face stays when the bytes do not decode.
  if (decoded.empty()) return false;
  picture_ = std::move(decoded);
  if (window_) InvalidateRect(window_, nullptr, FALSE);
  return true;
}

void ImageButton::Paint(HDC dc, const RECT& area) const {
  PaintParentBehind(dc, area);
  const int shift = pressed_ ? 1 : 0;
  // Centred, and one pixel right and down while pressed: a 16-pixel picture on a 24-pixel button
  // starts at 4, or at 5 when pressed. A picture larger than the button gets a negative start and
  // loses its rim on both sides.
  picture_.Draw(dc, (width_ - picture_.width()) / 2 + shift, (height_ - picture_.height()) / 2 + shift);
}

LRESULT CALLBACK ImageButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* button = static_cast<ImageButton*>(Control::FromHandle(window));
  if (button) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PaintScope scope(window);
        button->Paint(scope.dc(), scope.area());
        return 0;
      }
      case WM_NCHITTEST:
        // A button without a click handler lets the mouse through to what lies under it.
        if (!button->events.click) return HTTRANSPARENT;
        break;
      case WM_LBUTTONDOWN:
        // With the capture, the release arrives here even if the cursor has left the button by
        // then.
        SetCapture(window);
        button->pressed_ = true;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONUP: {
        // Read before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so clears
        // pressed_.
        const bool wasPressed = button->pressed_;
        button->pressed_ = false;
        ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
        // The coordinates are signed: under capture the cursor may be left of or above the button,
        // and 0xFFFB must read as -5, not 65531.
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT client;
        GetClientRect(window, &client);
        // Only a press that began here and ends inside counts as a click. The handler runs last,
        // when the button's own state is already reset.
        if (wasPressed && PtInRect(&client, at) && button->events.click) button->events.click();
        return 0;
      }
      case WM_CAPTURECHANGED:
        // Another window took the capture, so the press is cancelled; no click follows from a
        // later release.
        button->pressed_ = false;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// ---- Buttons -------------------------------------------------------------

bool ButtonControl::Checked() const {
  return window_ && SendMessageA(window_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ButtonControl::SetChecked(bool checked) {
  if (window_) SendMessageA(window_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ButtonControl::OnCommand(int notification) {
  if (notification == BN_CLICKED && events.click) events.click();
}

HBRUSH ButtonControl::OnCtlColor(HDC dc) {
  if (design_.textColor != kNoColor) SetTextColor(dc, ToColorRef(design_.textColor));
  if (design_.backColor != kNoColor) {
    // Created once and kept, since the system does not delete a brush returned for these messages.
    if (!ownBrush_) ownBrush_.reset(CreateSolidBrush(ToColorRef(design_.backColor)));
    SetBkColor(dc, ToColorRef(design_.backColor));
    return ownBrush_.get();
  }
  if (PictureBox* box = AsPictureBox(parent_)) {
    // The text must not fill its own background, or it would cover the picture the brush paints.
    SetBkMode(dc, TRANSPARENT);
    return box->BackgroundBrushFor(dc, left_, top_);
  }
  return nullptr;
}

// ---- ListBox -------------------------------------------------------------

void ListBox::AddItem(const std::string& text) {
  SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ListBox::Count() const {
  const LRESULT count = SendMessageA(window_, LB_GETCOUNT, 0, 0);
  // LB_ERR is negative and would otherwise reach callers as a count of -1.
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::string ListBox::ItemText(int index) const {
  const LRESULT length = SendMessageA(window_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length <= 0) return {};
  // LB_GETTEXT also writes a terminating zero, so three characters need a buffer of four; the
  // resize below cuts it off again. A bad index has already returned as an empty string.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(window_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void ListBox::OnCommand(int notification) {
  if (notification == LBN_SELCHANGE && events.selectionChanged) events.selectionChanged();
}

// ---- EditBox -------------------------------------------------------------

std::string EditBox::Text() const {
  const int length = GetWindowTextLengthA(window_);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window_, text.data(), length + 1);
  // GetWindowTextLengthA may report more than the text really has, so the number of characters
  // copied decides the final length.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void EditBox::SetText(const std::string& text) { SetWindowTextA(window_, text.c_str()); }

HBRUSH EditBox::OnCtlColor(HDC dc) {
  if (design_.textColor != kNoColor) SetTextColor(dc, ToColorRef(design_.textColor));
  // Unlike a button, an edit box without its own colour does not take on the parent's look;
  // nullptr leaves it to default handling.
  if (design_.backColor == kNoColor) return nullptr;
  if (!ownBrush_) ownBrush_.reset(CreateSolidBrush(ToColorRef(design_.backColor)));
  SetBkColor(dc, ToColorRef(design_.backColor));
  return ownBrush_.get();
}

// ---- ComboBox ------------------------------------------------------------

void ComboBox::AddItem(const std::string& text) {
  SendMessageA(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ComboBox::Count() const {
  const LRESULT count = SendMessageA(window_, CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

// Gives -1 (CB_ERR) when nothing is selected.
int ComboBox::Selected() const { return static_cast<int>(SendMessageA(window_, CB_GETCURSEL, 0, 0)); }

// CB_SETCURSEL sends no CBN_SELCHANGE, so selectionChanged does not fire for a selection made
// here. An index of -1 clears the selection.
void ComboBox::Select(int index) { SendMessageA(window_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void ComboBox::OnCommand(int notification) {
  if (notification == CBN_SELCHANGE && events.selectionChanged) events.selectionChanged();
}

// ---- Timer ---------------------------------------------------------------

Timer::~Timer() {
  if (interval_ > 0) KillTimer(owner_, id_);
}

void Timer::SetInterval(int milliseconds) {
  // Negative values count as 0, which stops the timer. Setting a new interval on a running timer
  // replaces it, because owner and id stay the same, and the wait starts over.
  interval_ = milliseconds > 0 ? milliseconds : 0;
  if (interval_ > 0)
    SetTimer(owner_, id_, static_cast<UINT>(interval_), nullptr);
  else
    KillTimer(owner_, id_);
}

// ---- DropTarget ----------------------------------------------------------

void DropTarget::Detach() {
  // Undoes RegisterOver on the target's window, not on one of its own. The target object must
  // still exist here, even if its window does not.
  if (target_ && IsWindow(target_->Handle())) {
    DragAcceptFiles(target_->Handle(), FALSE);
    RemovePropA(target_->Handle(), kDropTargetProp);
  }
}

void DropTarget::RegisterOver(Control& target) {
  target_ = &target;
  // PictureBoxProc looks this property up when files are dropped. A window holds one such entry,
  // so a second registration over the same control replaces the first.
  SetPropA(target.Handle(), kDropTargetProp, this);
  DragAcceptFiles(target.Handle(), TRUE);
}

// ---- Routing and classes -------------------------------------------------

bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // Menus and accelerators send WM_COMMAND with a zero lParam; they find no control and are
      // left to the caller.
      if (Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->OnCommand(HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
        // A null brush means the control has no wish of its own, so the message goes on to default
        // handling. result is set only when true is returned.
        if (HBRUSH brush = child->OnCtlColor(reinterpret_cast<HDC>(wParam))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

void RegisterControlClasses(HINSTANCE instance) {
  struct ClassSpec {
    const char* name;
    WNDPROC proc;
    UINT style;
  };
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive at picture boxes. The other two classes get
  // the second press of a quick pair as a plain WM_LBUTTONDOWN.
  const ClassSpec specs[] = {
      {kPictureBoxClass, PictureBoxProc, CS_DBLCLKS},
      {kLabelClass, LabelProc, 0},
      {kImageButtonClass, ImageButtonProc, 0},
  };
  for (const ClassSpec& spec : specs) {
    WNDCLASSEXA wc{};
    // Classes already registered are skipped, so a repeated call does no harm.
    if (GetClassInfoExA(instance, spec.name, &wc)) continue;
    wc.cbSize = sizeof(wc);
    wc.style = spec.style;
    wc.lpfnWndProc = spec.proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = spec.name;
    RegisterClassExA(&wc);
  }
}

}  // namespace lorvane
