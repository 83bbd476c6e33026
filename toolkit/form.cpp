#include "toolkit/form.h"

#include <cstring>
#include <string>
#include <string_view>

#include "toolkit/wide_text.h"
#include "toolkit/window_dpi.h"

namespace lorvane {

namespace {

constexpr UINT_PTR kFirstControlId = 1000;
constexpr FontDesign kDefaultFont{"宋体", -12, 400, false};

struct WindowKind {
  const wchar_t* className;
  DWORD style;
};

// Timer and DropTarget return a null class name, which tells CreateControl to make no window for
// them.
WindowKind WindowKindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PictureBox: return {kPictureBoxClass, WS_CLIPCHILDREN};
    case ControlKind::Label: return {kLabelClass, 0};
    case ControlKind::ImageButton: return {kImageButtonClass, 0};
    case ControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::RadioButton: return {L"BUTTON", BS_AUTORADIOBUTTON};
    case ControlKind::PushButton: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    // LBS_NOINTEGRALHEIGHT keeps the list at its designed height instead of shrinking it to a
    // whole number of rows.
    case ControlKind::ListBox: return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER};
    case ControlKind::EditBox: return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP};
    case ControlKind::ComboBox: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::Timer:
    case ControlKind::DropTarget: break;
  }
  return {nullptr, 0};
}

// Room for the drop-down part of a combo box below its edit field.
constexpr int kComboListHeight = 160;

// A control's window in pixels: its bounds, and a combo box's list below them.
RECT WindowBounds(const Control& control) {
  RECT at = control.Bounds();
  if (control.design().kind == ControlKind::ComboBox) at.bottom += control.scale().Px(kComboListHeight);
  return at;
}

}  // namespace

Form::Form(HWND window, HINSTANCE instance, const WindowDesign& design, const DesignScale& scale)
    : window_(window), scale_(scale) {
  RegisterControlClasses(instance);
  int index = 0;
  for (const ControlDesign& control : design.controls) controls_.push_back(CreateControl(control, index++, instance));
}

// Detaches every control while all of them still exist, because DropTarget::Detach reads the
// handle of its target control.
Form::~Form() {
  for (auto& control : controls_) control->Detach();
}

// The first match wins if a name occurs twice. During construction only earlier rows can be found,
// so a parent must stand above its children in the table.
Control* Form::Find(const char* name) const {
  for (const auto& control : controls_)
    if (std::strcmp(control->name(), name) == 0) return control.get();
  return nullptr;
}

// Id 1003, for example, is the fourth row, controls_[3]. An id outside the table, or one whose row
// is not a Timer, gives nullptr.
Timer* Form::TimerById(UINT_PTR id) const {
  // Control ids follow the design's row order.
  if (id < kFirstControlId || id - kFirstControlId >= controls_.size()) return nullptr;
  return dynamic_cast<Timer*>(controls_[id - kFirstControlId].get());
}

HFONT Form::FontFor(const FontDesign* font) {
  if (!font) font = &kDefaultFont;
  for (auto& [design, handle] : fonts_)
    if (design == font) return handle.get();
  UniqueFont created(CreateFontW(scale_.FontHeight(font->height), 0, 0, 0, font->weight, FALSE,
                                 font->underline ? TRUE : FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 DesignText(font->face).c_str()));
  HFONT handle = created.get();
  fonts_.emplace_back(font, std::move(created));
  return handle;
}

std::unique_ptr<Control> Form::CreateControl(const ControlDesign& design, int index, HINSTANCE instance) {
  Control* parent = design.parent ? Find(design.parent) : nullptr;
  const UINT_PTR id = kFirstControlId + static_cast<UINT_PTR>(index);

  std::unique_ptr<Control> control;
  switch (design.kind) {
    case ControlKind::PictureBox: control = std::make_unique<PictureBox>(design, parent); break;
    case ControlKind::Label: control = std::make_unique<Label>(design, parent); break;
    case ControlKind::ImageButton: control = std::make_unique<ImageButton>(design, parent); break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::PushButton: control = std::make_unique<ButtonControl>(design, parent); break;
    case ControlKind::ListBox: control = std::make_unique<ListBox>(design, parent); break;
    case ControlKind::EditBox: control = std::make_unique<EditBox>(design, parent); break;
    case ControlKind::ComboBox: control = std::make_unique<ComboBox>(design, parent); break;
    case ControlKind::Timer: control = std::make_unique<Timer>(design, parent, window_, id); break;
    case ControlKind::DropTarget: control = std::make_unique<DropTarget>(design, parent); break;
  }
  control->SetGeometry({design.x, design.y, design.width, design.height}, scale_);

  const WindowKind kind = WindowKindOf(design.kind);
  if (kind.className) {
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style | (design.visible ? WS_VISIBLE : 0);
    const RECT at = WindowBounds(*control);
    const std::wstring text = design.kind == ControlKind::ComboBox ? std::wstring() : DesignText(design.caption);
    HWND child =
        CreateWindowExW(0, kind.className, text.c_str(), style, at.left, at.top, at.right - at.left, at.bottom - at.top,
                        parent ? parent->Handle() : window_, reinterpret_cast<HMENU>(id), instance, nullptr);
    control->Attach(child);
    SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (auto* label = dynamic_cast<Label*>(control.get())) label->caption_ = text;
    ApplyFont(*control);
  }

  if (auto* combo = dynamic_cast<ComboBox*>(control.get())) {
    std::string_view items = design.caption;
    while (!items.empty()) {
      const std::size_t end = items.find('\n');
      combo->AddItem(DesignText(items.substr(0, end)));
      items = end == std::string_view::npos ? std::string_view{} : items.substr(end + 1);
    }
  }
  if (design.picture != 0) {
    if (auto* box = dynamic_cast<PictureBox*>(control.get())) box->SetArt(design.picture);
    if (auto* button = dynamic_cast<ImageButton*>(control.get())) button->SetArt(design.picture);
  }
  if (auto* timer = dynamic_cast<Timer*>(control.get())) timer->SetInterval(design.interval);
  if (auto* edit = dynamic_cast<EditBox*>(control.get())) edit->ListenToMouse();
  if (design.checked)
    if (auto* button = dynamic_cast<ButtonControl*>(control.get())) button->SetChecked(true);
  return control;
}

void Form::ApplyFont(Control& control) {
  HFONT font = FontFor(control.design().font);
  if (auto* label = dynamic_cast<Label*>(&control))
    label->SetFont(font);
  else
    SendMessageW(control.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void Form::Rescale(const DesignScale& scale) {
  if (scale == scale_) return;
  scale_ = scale;
  // The old fonts stay selected in the controls until each has its new one.
  std::vector<std::pair<const FontDesign*, UniqueFont>> oldFonts = std::move(fonts_);
  fonts_.clear();
  for (auto& control : controls_) {
    const DesignRect place{control->Left(), control->Top(), control->Width(), control->Height()};
    control->SetGeometry(place, scale_);
    if (!control->Handle()) continue;
    const RECT at = WindowBounds(*control);
    SetWindowPos(control->Handle(), nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyFont(*control);
  }
  for (auto& control : controls_) control->Rescaled();
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// False means the id is not one of the form's timers, and FormWindow then leaves the message to
// DefWindowProcW.
bool DispatchTimer(const Form& form, WPARAM timerId) {
  Timer* timer = form.TimerById(static_cast<UINT_PTR>(timerId));
  if (!timer) return false;
  timer->OnSystemTick();
  return true;
}

}  // namespace lorvane
