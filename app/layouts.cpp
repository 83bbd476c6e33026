#include "app/layouts.h"

#include "resources/resource_ids.h"

namespace lorvane {

namespace {

constexpr FontDesign kSongBold{"宋体", -12, 700, false};
constexpr FontDesign kSongBoldUnderlined{"宋体", -12, 700, true};
constexpr FontDesign kYaHei{"微软雅黑", -16, 400, false};

constexpr std::uint32_t kBlue = Rgb(0, 136, 255);
constexpr std::uint32_t kDarkBlue = Rgb(0, 96, 192);
constexpr std::uint32_t kViolet = Rgb(128, 128, 255);
constexpr std::uint32_t kPaleBlue = Rgb(201, 221, 254);

using K = ControlKind;

constexpr ControlDesign BarRow(const char* name, int k) {
  return {.name = name, .kind = K::Label, .parent = "背景图片", .x = 10 * k, .y = 118, .width = 13, .height = 24,
          .caption = "-", .textColor = kBlue, .align = TextAlign::Center};
}

constexpr ControlDesign TimerRow(const char* name, int interval) {
  return {.name = name, .kind = K::Timer, .parent = "背景图片", .visible = false, .interval = interval};
}

constexpr char kAboutText[] =
    "《Lorvane》\r\n\r\n1.自带八首音乐供您选择\r\n\r\n2.简洁设计,方便使用.\r\n\r\n3.绿色无广告,下载即用.";

const ControlDesign kMainControls[] = {
    // Top level
    {.name = "背景图片", .kind = K::PictureBox, .x = 0, .y = 0, .width = 256, .height = 176},
    {.name = "设置", .kind = K::PictureBox, .x = 264, .y = 6, .width = 256, .height = 176},
    {.name = "拖放对象1", .kind = K::DropTarget, .x = 224, .y = 112, .width = 26, .height = 26, .visible = false},
    {.name = "获取键盘代码时钟", .kind = K::Timer, .visible = false, .interval = 10},

    // Main panel
    {.name = "透明标签1", .kind = K::Label, .parent = "背景图片", .x = 39, .y = 11, .width = 56, .height = 16,
     .caption = "Lorvane", .textColor = kBlue, .font = &kSongBold},
    {.name = "图形按钮4", .kind = K::ImageButton, .parent = "背景图片", .x = 7, .y = 8, .width = 24, .height = 24,
     .picture = IDR_LOGO},
    {.name = "按钮2", .kind = K::PushButton, .parent = "背景图片", .x = 221, .y = 2, .width = 39, .height = 20,
     .caption = "×"},
    BarRow("频谱1", 1), BarRow("频谱2", 2), BarRow("频谱3", 3), BarRow("频谱4", 4), BarRow("频谱5", 5), BarRow("频谱6", 6),
    BarRow("频谱7", 7), BarRow("频谱8", 8), BarRow("频谱9", 9), BarRow("频谱10", 10), BarRow("频谱11", 11), BarRow("频谱12", 12),
    BarRow("频谱13", 13), BarRow("频谱14", 14), BarRow("频谱15", 15), BarRow("频谱16", 16), BarRow("频谱17", 17),
    BarRow("频谱18", 18), BarRow("频谱19", 19), BarRow("频谱20", 20), BarRow("频谱21", 21), BarRow("频谱22", 22),
    BarRow("频谱23", 23),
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
    TimerRow("检测时钟", 1000),
    TimerRow("超出时钟", 200),
    TimerRow("平静时钟", 100),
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

const WindowDesign kMainWindow{"LorvaneMainWindow", "", 50, 50, 537, 326, IDI_APP, kMainControls};
const WindowDesign kTranslateWindow{"LorvaneTranslateWindow", "", 50, 50, 245, 84, 0, kTranslateControls};

using E = MenuEntryKind;
using C = TrayCommand;
const MenuEntryDesign kTrayMenu[] = {
    {1, E::Submenu, "整理(U)"},
    {2, E::Item, "整理桌面(I)", false, C::OrganizeDesktop},
    {1, E::Separator},
    {1, E::Item, "划词(Q)", false, C::Translate},
    {1, E::Separator},
    {1, E::Item, "下雪(C)", false, C::Snow},
    {1, E::Separator},
    {1, E::Submenu, "声音(A)"},
    {2, E::Item, "Bird", false, C::ThemeBird},
    {2, E::Separator},
    {2, E::Item, "IncrediMail", false, C::ThemeIncrediMail},
    {2, E::Separator},
    {2, E::Item, "Kongfu", false, C::ThemeKongfu},
    {2, E::Separator},
    {2, E::Item, "Machine", false, C::ThemeMachine},
    {2, E::Separator},
    {2, E::Item, "Music", false, C::ThemeMusic},
    {2, E::Separator},
    {2, E::Item, "Nature", true, C::ThemeNature},
    {2, E::Separator},
    {2, E::Item, "QQ2", false, C::ThemeQQ2},
    {2, E::Separator},
    {2, E::Item, "Yahoo", false, C::ThemeYahoo},
    {2, E::Separator},
    {2, E::Item, "Apple", false, C::ThemeApple},
    {2, E::Separator},
    {2, E::Item, "随机音乐", false, C::RandomMusic},
    {2, E::Separator},
    {2, E::Item, "键盘静音", false, C::Mute},
    {1, E::Separator},
    {1, E::Item, "退出(X)", false, C::Exit},
};

}  // namespace

const WindowDesign& MainWindowDesign() { return kMainWindow; }
const WindowDesign& TranslateWindowDesign() { return kTranslateWindow; }
std::span<const MenuEntryDesign> TrayMenuDesign() { return kTrayMenu; }

}  // namespace lorvane
