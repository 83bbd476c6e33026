// The controls a window design is made of. Each wraps one child window (or,
// for timers and drop targets, a registration) and offers what the handlers
// need: geometry, visibility, pictures, captions, checks, list items,
// intervals, and event slots that handlers are bound to.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/design.h"
#include "toolkit/picture.h"
#include "toolkit/win_handles.h"

namespace lorvane {

struct ControlEvents {
  std::function<void()> leftButtonDown;
  std::function<void()> doubleClick;
  std::function<void()> click;
  std::function<void()> tick;
  std::function<void()> selectionChanged;
  std::function<void()> mouseWheel;
  std::function<void(const std::string& path)> fileDropped;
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
  // Queues a move into a DeferWindowPos batch, so many controls move in one
  // repaint; returns the batch to continue with.
  HDWP DeferMove(HDWP batch, int x, int y);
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
  void SetGeometry(int x, int y, int width, int height) {
    left_ = x, top_ = y, width_ = width, height_ = height;
  }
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

class Label;

// A static child that shows a picture at its natural size (or its own
// background colour) and parents other controls.
class PictureBox : public Control {
 public:
  using Control::Control;
  // Shows the picture decoded from an image file's bytes. False, with the old
  // picture kept, when the bytes do not decode.
  bool SetPicture(std::span<const std::uint8_t> imageFile);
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

 protected:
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

  Picture picture_;
  mutable UniqueBitmap look_;
  mutable UniqueMemoryDc lookDc_;
  std::vector<const Label*> adoptedLabels_;
  UniqueBrush backgroundBrush_;
  friend LRESULT CALLBACK PictureBoxProc(HWND, UINT, WPARAM, LPARAM);
};

// Caption drawn over the parent's look; no background of its own.
class Label : public Control {
 public:
  using Control::Control;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void Paint(HDC dc, const RECT& area) const;
  // Draws the caption alone, with the label's top-left corner at origin.
  void DrawCaption(HDC dc, POINT origin) const;
  void SetFont(HFONT font) { font_ = font; }

  // From now on the parent picture box draws this label's caption while it
  // paints itself, and the label's own window (kept, with its position and
  // visibility) paints nothing. Many labels that move together, like the
  // spectrum bars, then cost one repaint of the panel instead of one each.
  void LetParentPaint();
  bool paintedByParent() const { return paintedByParent_; }
  void SetVisible(bool visible) override;

 protected:
  void Moved(const RECT& before) override;

 private:
  void InvalidateOnParent(const RECT& rect) const;

  std::string caption_;
  HFONT font_ = nullptr;
  bool paintedByParent_ = false;
  friend class Form;
};

// A face painted from a small picture over the parent's look.
class ImageButton : public Control {
 public:
  using Control::Control;
  bool SetPicture(std::span<const std::uint8_t> imageFile);
  void Paint(HDC dc, const RECT& area) const;

 private:
  Picture picture_;
  bool pressed_ = false;
  friend LRESULT CALLBACK ImageButtonProc(HWND, UINT, WPARAM, LPARAM);
};

// Check boxes, radio buttons and push buttons: standard BUTTON windows.
class ButtonControl : public Control {
 public:
  using Control::Control;
  bool Checked() const;
  void SetChecked(bool checked);
  void OnCommand(int notification) override;
  HBRUSH OnCtlColor(HDC dc) override;

 private:
  UniqueBrush ownBrush_;
};
using CheckBox = ButtonControl;
using RadioButton = ButtonControl;
using PushButton = ButtonControl;

class ListBox : public Control {
 public:
  using Control::Control;
  void AddItem(const std::string& text);
  int Count() const;
  std::string ItemText(int index) const;
  void OnCommand(int notification) override;
};

class EditBox : public Control {
 public:
  using Control::Control;
  std::string Text() const;
  void SetText(const std::string& text);
  HBRUSH OnCtlColor(HDC dc) override;

 private:
  UniqueBrush ownBrush_;
};

class ComboBox : public Control {
 public:
  using Control::Control;
  void AddItem(const std::string& text);
  int Count() const;
  int Selected() const;
  void Select(int index);
  void OnCommand(int notification) override;
};

// A timer of the window: interval 0 means stopped.
class Timer : public Control {
 public:
  Timer(const ControlDesign& design, Control* parent, HWND owner, UINT_PTR id)
      : Control(design, parent), owner_(owner), id_(id) {}
  ~Timer() override;
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  UINT_PTR id() const { return id_; }
  void Fire() {
    if (events.tick) events.tick();
  }
  bool Visible() const override { return false; }
  void SetVisible(bool) override {}

 private:
  HWND owner_;
  UINT_PTR id_;
  int interval_ = 0;
};

// Makes a control accept files dragged from the shell; each dropped file's
// path is handed to events.fileDropped.
class DropTarget : public Control {
 public:
  using Control::Control;
  void RegisterOver(Control& target);
  Control* target() const { return target_; }
  void Detach() override;
  bool Visible() const override { return false; }
  void SetVisible(bool) override {}

 private:
  Control* target_ = nullptr;
};

// Window classes of the custom controls, registered once per process.
void RegisterControlClasses(HINSTANCE instance);
inline constexpr char kPictureBoxClass[] = "LorvanePictureBox";
inline constexpr char kLabelClass[] = "LorvaneLabel";
inline constexpr char kImageButtonClass[] = "LorvaneImageButton";

// Routes WM_COMMAND and WM_CTLCOLOR* sent to a parent to the child control.
bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace lorvane
