/*
 * Holds the designs of the main window, the translate popup and the tray menu as tables of rows.
 * The popup's table is fixed, while the main window's and the menu's are put together on the first
 * call, because the spectrum bars and the sound choices are generated into their middle. What the
 * public functions return lives in static storage, so callers may keep the references, spans and
 * name pointers. Rows name their parent by text, and a parent's row stands before its children's,
 * so renaming a control means changing each row that names it.
 */
#include "app/layouts.h"

#include <array>
#include <string>
#include <vector>

#include "keysound/sound_choices.h"
#include "resources/resource_ids.h"
#include "spectrum/bar_motion.h"
#include "spectrum/bar_patterns.h"

namespace lorvane {

namespace {

// Rows point to these fonts instead of copying them, so they must live as long as the tables.
constexpr FontDesign kSongBold{"宋体", -12, 700, false};
constexpr FontDesign kSongBoldUnderlined{"宋体", -12, 700, true};
constexpr FontDesign kYaHei{"微软雅黑", -16, 400, false};

constexpr std::uint32_t kBlue = Rgb(0, 136, 255);
constexpr std::uint32_t kDarkBlue = Rgb(0, 96, 192);
constexpr std::uint32_t kViolet = Rgb(128, 128, 255);
constexpr std::uint32_t kPaleBlue = Rgb(201, 221, 254);

using K = ControlKind;

// The design tables keep one control per row or two; the formatter would give
// every field a line of its own.
// clang-format off

// Bar k of the spectrum, at rest.
ControlDesign BarRow(int k) {
  // Bars start 10 pixels apart but are 13 wide, so neighbours overlap by 3: bar 1 covers x 10 to
  // 23 and bar 2 starts at 20. The top comes from the motion's own rest position, which keeps the
  // design and the animation in step.
  return {.name = SpectrumBarName(k), .kind = K::Label, .parent = "背景图片", .x = 10 * k, .y = kRestTop,
          .width = 13, .height = 24, .caption = "-", .textColor = kBlue, .align = TextAlign::Center};
}

// Interval 0 designs a timer at rest: 时钟1 waits for ToggleSwitch to give it one. 隐藏时钟 gets 5000,
// so its ticks come five seconds apart until the presence sets another interval.
constexpr ControlDesign TimerRow(const char* name, int interval) {
  return {.name = name, .kind = K::Timer, .parent = "背景图片", .visible = false, .interval = interval};
}

constexpr char kAboutText[] =
    "《Lorvane》\r\n\r\n1.自带八首音乐供您选择\r\n\r\n2.简洁设计,方便使用.\r\n\r\n3.绿色无广告,下载即用.";

// The main window's rows before the spectrum bars ...
const ControlDesign kMainControlsBeforeBars[] = {
    // Top level
    {.name = "背景图片", .kind = K::PictureBox, .x = 0, .y = 0, .width = 256, .height = 176},
    {.name = "设置", .kind = K::PictureBox, .x = 264, .y = 6, .width = 256, .height = 176},
    {.name = "拖放对象1", .kind = K::DropTarget, .x = 224, .y = 112, .width = 26, .height = 26, .visible = false},
    {.name = "获取键盘代码时钟", .kind = K::Timer, .visible = false, .interval = kStartupPollMs},

    // Main panel
    {.name = "透明标签1", .kind = K::Label, .parent = "背景图片", .x = 39, .y = 11, .width = 56, .height = 16,
     .caption = "Lorvane", .textColor = kBlue, .font = &kSongBold},
    {.name = "图形按钮4", .kind = K::ImageButton, .parent = "背景图片", .x = 7, .y = 8, .width = 24, .height = 24,
     .picture = IDR_LOGO},
    {.name = "按钮2", .kind = K::PushButton, .parent = "背景图片", .x = 221, .y = 2, .width = 39, .height = 20,
     .caption = "×"},
};

// ... and after them.
const ControlDesign kMainControlsAfterBars[] = {
    {.name = "图形按钮6", .kind = K::ImageButton, .parent = "背景图片", .x = 17, .y = 30, .width = 96, .height = 96,
     .visible = false, .picture = IDR_ABOUT},
    {.name = "透明标签3", .kind = K::Label, .parent = "背景图片", .x = 112, .y = 29, .width = 144, .height = 99,
     .visible = false, .caption = kAboutText, .textColor = kBlue, .wordWrap = true},
    {.name = "图形按钮1", .kind = K::ImageButton, .parent = "背景图片", .x = 9, .y = 147, .width = 16, .height = 16,
     .picture = IDR_ICON_NOTE},
    {.name = "图形按钮2", .kind = K::ImageButton, .parent = "背景图片", .x = 34, .y = 147, .width = 16, .height = 16,
     .picture = IDR_ICON_KEYBOARD},
    {.name = "图片框1", .kind = K::PictureBox, .parent = "背景图片", .x = 64, .y = 147, .width = 32, .height = 16,
     .picture = IDR_KNOB},
    {.name = "图片框2", .kind = K::ImageButton, .parent = "背景图片", .x = 63, .y = 147, .width = 63, .height = 16,
     .picture = IDR_TRACK},
    {.name = "图形按钮3", .kind = K::ImageButton, .parent = "背景图片", .x = 131, .y = 147, .width = 16, .height = 16,
     .picture = IDR_ICON_MENU},
    {.name = "透明标签2", .kind = K::Label, .parent = "背景图片", .x = 149, .y = 146, .width = 42, .height = 16,
     .caption = "主菜单", .textColor = kDarkBlue, .font = &kSongBold},
    {.name = "图形按钮5", .kind = K::ImageButton, .parent = "背景图片", .x = 193, .y = 147, .width = 16, .height = 16,
     .picture = IDR_ICON_INFO},
    {.name = "透明标签4", .kind = K::Label, .parent = "背景图片", .x = 215, .y = 146, .width = 42, .height = 16,
     .caption = "关于", .textColor = kViolet, .font = &kSongBold},
    {.name = "列表框1", .kind = K::ListBox, .parent = "背景图片", .x = 304, .y = 288, .width = 128, .height = 56,
     .visible = false},
    {.name = "列表框2", .kind = K::ListBox, .parent = "背景图片", .x = 344, .y = 184, .width = 128, .height = 56,
     .visible = false},
    {.name = "编辑框1", .kind = K::EditBox, .parent = "背景图片", .x = 288, .y = 160, .width = 24, .height = 16,
     .visible = false},
    TimerRow("检测时钟", kCheckIntervalMs),
    TimerRow("超出时钟", kClampIntervalMs),
    TimerRow("平静时钟", kCalmIntervalMs),
    TimerRow("调整速度", 0),
    TimerRow("画雪花", 0),
    TimerRow("时钟1", 0),
    TimerRow("隐藏时钟", 5000),

    // Settings panel
    {.name = "图形按钮8", .kind = K::ImageButton, .parent = "设置", .x = 9, .y = 10, .width = 24, .height = 24,
     .picture = IDR_LOGO},
    {.name = "透明标签6", .kind = K::Label, .parent = "设置", .x = 37, .y = 13, .width = 56, .height = 16,
     .caption = "软件设置", .textColor = kBlue, .font = &kSongBold},
    {.name = "选择框1", .kind = K::CheckBox, .parent = "设置", .x = 17, .y = 55, .width = 80, .height = 16,
     .caption = "开机启动"},
    {.name = "选择框2", .kind = K::CheckBox, .parent = "设置", .x = 17, .y = 78, .width = 80, .height = 16,
     .caption = "显示频谱", .checked = true},
    {.name = "选择框3", .kind = K::CheckBox, .parent = "设置", .x = 17, .y = 100, .width = 80, .height = 16,
     .caption = "检测更新"},
    {.name = "图形按钮7", .kind = K::ImageButton, .parent = "设置", .x = 226, .y = 147, .width = 16, .height = 16,
     .picture = IDR_ICON_BACK},
    {.name = "透明标签5", .kind = K::Label, .parent = "设置", .x = 193, .y = 144, .width = 29, .height = 24,
     .caption = "返回", .textColor = kBlue, .font = &kSongBoldUnderlined},
};

// Positions count from the parent's corner: 编辑框1 at x 10 in 图片框1, itself at -3, stands at x 7 of
// the window. Names need to be unique only within one window, as 图片框1 and 编辑框1 also occur in the
// main one. The combo box's caption holds its three entries, split by line feeds.
const ControlDesign kTranslateControls[] = {
    {.name = "图片框1", .kind = K::PictureBox, .x = -3, .y = 0, .width = 259, .height = 45, .picture = IDR_TITLE_STRIP},
    {.name = "编辑框1", .kind = K::EditBox, .parent = "图片框1", .x = 10, .y = 11, .width = 161, .height = 24},
    {.name = "图片框3", .kind = K::PictureBox, .parent = "图片框1", .x = 178, .y = 13, .width = 24, .height = 24,
     .picture = IDR_POPUP_TRANSLATE},
    {.name = "图片框2", .kind = K::PictureBox, .parent = "图片框1", .x = 210, .y = 12, .width = 24, .height = 24,
     .picture = IDR_POPUP_DRAG},
    {.name = "图片框4", .kind = K::PictureBox, .x = -8, .y = 38, .width = 256, .height = 48, .backColor = kPaleBlue},
    {.name = "透明标签1", .kind = K::Label, .parent = "图片框4", .x = 15, .y = 3, .width = 185, .height = 16,
     .caption = "翻译:"},
    {.name = "编辑框2", .kind = K::EditBox, .parent = "图片框4", .x = 15, .y = 20, .width = 192, .height = 24,
     .textColor = kDarkBlue, .backColor = kPaleBlue, .font = &kSongBold},
    {.name = "单选框1", .kind = K::RadioButton, .parent = "图片框4", .x = 207, .y = 2, .width = 49, .height = 24,
     .caption = "读声", .backColor = kPaleBlue},
    {.name = "单选框2", .kind = K::RadioButton, .parent = "图片框4", .x = 207, .y = 21, .width = 49, .height = 24,
     .caption = "静音", .backColor = kPaleBlue, .checked = true},
    {.name = "组合框1", .kind = K::ComboBox, .x = 232, .y = 8, .width = 40, .height = 24, .visible = false,
     .caption = "自动检测中英文\n中译英\n英译中", .font = &kYaHei},
};

// Joins the tables in order: the two panels come in the first one, ahead of the bars and the later
// rows that name them as parents.
std::vector<ControlDesign> MainControls() {
  std::vector<ControlDesign> rows(std::begin(kMainControlsBeforeBars), std::end(kMainControlsBeforeBars));
  // Counts from 1, as SpectrumBarName does; a bar 0 would make it throw.
  for (int k = 1; k <= kBarCount; ++k) rows.push_back(BarRow(k));
  rows.insert(rows.end(), std::begin(kMainControlsAfterBars), std::end(kMainControlsAfterBars));
  return rows;
}
// The 0 stands where the main window's design names IDI_APP.
const WindowDesign kTranslateWindow{"LorvaneTranslateWindow", "", 50, 50, 245, 84, 0, kTranslateControls};

using E = MenuEntryKind;
using C = TrayCommand;
// The leading number is the depth: a row of depth 2 belongs to the submenu row above it, so
// 整理桌面(I) opens under 整理(U). 声音(A) must stay last here, because the sound rows are appended right
// after it.
const MenuEntryDesign kMenuBeforeSounds[] = {
    {1, E::Submenu, "整理(U)"},
    {2, E::Item, "整理桌面(I)", false, C::OrganizeDesktop},
    {1, E::Separator},
    {1, E::Item, "划词(Q)", false, C::Translate},
    {1, E::Separator},
    {1, E::Item, "下雪(C)", false, C::Snow},
    {1, E::Separator},
    {1, E::Submenu, "声音(A)"},
};
// Back at depth 1, which ends the sound submenu.
const MenuEntryDesign kMenuAfterSounds[] = {
    {1, E::Separator},
    {1, E::Item, "退出(X)", false, C::Exit},
};

// The sound submenu: the sound choices in menu order, separated by lines.
std::vector<MenuEntryDesign> TrayMenuRows() {
  std::vector<MenuEntryDesign> rows(std::begin(kMenuBeforeSounds), std::end(kMenuBeforeSounds));
  for (const SoundChoice& choice : SoundChoices()) {
    // A line goes before each choice but the first, so three choices make five rows. The first is
    // known by its item, so items must differ from one another. With no choices the loop body
    // never runs and front() is not called.
    if (choice.item != SoundChoices().front().item) rows.push_back({2, E::Separator});
    // The check mark goes to the startup theme, and CommandOf ties the row to the command its
    // click sends.
    rows.push_back({2, E::Item, choice.caption, choice.item == kStartupTheme, CommandOf(choice.item)});
  }
  rows.insert(rows.end(), std::begin(kMenuAfterSounds), std::end(kMenuAfterSounds));
  return rows;
}

// clang-format on

}  // namespace

// Gives bar 3 the name 频谱3 from slot 2. The strings are built once and kept in a static array
// because design rows store the bare pointer, which a temporary string would leave dangling.
const char* SpectrumBarName(int bar) {
  static const std::array<std::string, kBarCount> names = [] {
    std::array<std::string, kBarCount> all;
    for (int k = 1; k <= kBarCount; ++k) all[k - 1] = "频谱" + std::to_string(k);
    return all;
  }();
  // at() throws std::out_of_range outside 1 to kBarCount; for bar 0 the cast turns -1 into a huge
  // index, which is caught too.
  return names.at(static_cast<std::size_t>(bar - 1)).c_str();
}

const WindowDesign& MainWindowDesign() {
  // Must come before design, which is initialized from it, and be static so that it outlives it.
  static const std::vector<ControlDesign> controls = MainControls();
  static const WindowDesign design{"LorvaneMainWindow", "", 50, 50, 537, 326, IDI_APP, controls};
  return design;
}
const WindowDesign& TranslateWindowDesign() { return kTranslateWindow; }
std::span<const MenuEntryDesign> TrayMenuDesign() {
  // Built once and never changed, so the span stays valid; the check mark in it remains on the
  // startup theme whatever is chosen later.
  static const std::vector<MenuEntryDesign> rows = TrayMenuRows();
  return rows;
}

}  // namespace lorvane
