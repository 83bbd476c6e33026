// The vocabulary of a window design: each control is one row of data, and a
// window is built by walking its table (see layouts.cpp).
#pragma once
#include <cstdint>
#include <span>

namespace lorvane {

enum class ControlKind {
  PictureBox,  // static child that shows a picture and parents other controls
  Label,       // caption drawn over the parent's background, no background of its own
  CheckBox,
  RadioButton,
  PushButton,
  ImageButton,  // a face painted from a small icon or bitmap
  ListBox,
  EditBox,
  ComboBox,    // drop-down list
  Timer,       // no window; fires every interval ms, 0 = stopped
  DropTarget,  // makes its parent control accept files dragged from the shell
};

struct FontDesign {
  const char* face;
  int height;  // logical units; negative = character height
  int weight;
  bool underline;
};

// 0xFFFFFFFF means "no colour given".
inline constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

enum class TextAlign { Left, Center };

struct ControlDesign {
  const char* name;
  ControlKind kind;
  const char* parent = nullptr;  // nullptr: the window's client area
  int x = 0, y = 0, width = 0, height = 0;
  bool visible = true;
  const char* caption = "";  // combo box: items separated by '\n'
  std::uint32_t textColor = kNoColor;
  std::uint32_t backColor = kNoColor;
  const FontDesign* font = nullptr;
  int picture = 0;   // resource id of an embedded image file, 0 = none
  int interval = 0;  // timers
  bool checked = false;
  bool wordWrap = false;
  TextAlign align = TextAlign::Left;
};

struct WindowDesign {
  const char* className;
  const char* title;
  int x, y, width, height;
  int icon;  // resource id of the window icon, 0 = none
  std::span<const ControlDesign> controls;
};

}  // namespace lorvane
