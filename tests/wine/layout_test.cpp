// Both window designs built for real: every control where the design puts
// it, with its captions, visibility and start-up state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/layouts.h"
#include "app/tray_menu.h"
#include "spectrum/bar_patterns.h"
#include "toolkit/form_window.h"

namespace lorvane {
namespace {

// The screen corner from GetWindowRect is turned into the parent's client coordinates, because the
// design gives x and y from there and not from the screen.
POINT PositionInParent(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(GetParent(child), &corner);
  return corner;
}

// Reads through the A call, so the text arrives in the process's ANSI code page and compares byte
// for byte with the GBK literals of the designs. Text beyond 511 bytes is cut.
std::string WindowText(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// The parameter is a pointer to a whole design, so one test body covers each window.
class DesignBuilt : public ::testing::TestWithParam<const WindowDesign*> {};

TEST_P(DesignBuilt, EveryControlSitsWhereItsRowSays) {
  const WindowDesign& design = *GetParam();
  FormWindow window(design);
  ASSERT_TRUE(window.Create(GetModuleHandleA(nullptr)));
  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  EXPECT_EQ(frame.right - frame.left, design.width);
  EXPECT_EQ(frame.bottom - frame.top, design.height);
  EXPECT_EQ(WindowText(window.Handle()), design.title);

  for (const ControlDesign& row : design.controls) {
    SCOPED_TRACE(row.name);
    Control* control = window.form().Find(row.name);
    ASSERT_NE(control, nullptr);
    // A timer row is judged by its interval alone. The continue keeps it away from the checks
    // below, which need a child window.
    if (row.kind == ControlKind::Timer) {
      EXPECT_EQ(static_cast<Timer*>(control)->Interval(), row.interval);
      continue;
    }
    if (row.kind == ControlKind::DropTarget) continue;
    HWND child = control->Handle();
    ASSERT_TRUE(IsWindow(child));
    const POINT at = PositionInParent(child);
    EXPECT_EQ(at.x, row.x);
    EXPECT_EQ(at.y, row.y);
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.right - rect.left, row.width);
    // A combo box is created with a height that includes its drop-down list, while its window
    // rectangle reports the closed box, so the two heights are not comparable.
    if (row.kind != ControlKind::ComboBox) {
      EXPECT_EQ(rect.bottom - rect.top, row.height);
    }
    EXPECT_EQ(control->Visible(), row.visible);
    // A row without a parent name hangs directly from the window. A name given here must belong to
    // a control of the form, since the result of Find is used at once.
    HWND expectedParent = row.parent ? window.form().Find(row.parent)->Handle() : window.Handle();
    EXPECT_EQ(GetParent(child), expectedParent);
    if (row.kind == ControlKind::Label || row.kind == ControlKind::CheckBox || row.kind == ControlKind::RadioButton) {
      EXPECT_EQ(WindowText(child), row.caption);
    }
    if (row.kind == ControlKind::CheckBox || row.kind == ControlKind::RadioButton) {
      EXPECT_EQ(static_cast<ButtonControl*>(control)->Checked(), row.checked);
    }
  }
}

// The parameters are addresses, so both design functions must return references to objects that
// outlive the test run. The class name becomes the test's suffix, so it has to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, DesignBuilt, ::testing::Values(&MainWindowDesign(), &TranslateWindowDesign()),
                         [](const auto& info) { return std::string(info.param->className); });

TEST(MainWindowDesign, PlacesBarsPanelsAndAboutViewAsDesigned) {
  FormWindow window(MainWindowDesign());
  ASSERT_TRUE(window.Create(GetModuleHandleA(nullptr)));
  const Form& form = window.form();
  // Bars are numbered from 1 and stand ten pixels apart: bar 1 at x 10, bar 3 at x 30.
  for (int k = 1; k <= kBarCount; ++k) {
    auto& bar = form.Get<Label>(SpectrumBarName(k));
    const POINT at = PositionInParent(bar.Handle());
    EXPECT_EQ(at.x, 10 * k);
    EXPECT_EQ(at.y, 118);
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Caption(), L"-");
  }
  EXPECT_FALSE(form.Get<ImageButton>("图形按钮6").Visible());
  EXPECT_FALSE(form.Get<Label>("透明标签3").Visible());
  const POINT settings = PositionInParent(form.Get<PictureBox>("设置").Handle());
  EXPECT_EQ(settings.x, 264);
  EXPECT_EQ(settings.y, 6);
  // The about text keeps its line layout character for character.
  EXPECT_EQ(form.Get<Label>("透明标签3").Caption(),
            L"《Lorvane》\r\n\r\n1.自带八首音乐供您选择\r\n\r\n2.简洁设计,方便使用.\r\n\r\n3.绿色无广告,下载即用.");
  // Two characters take two bytes each in GBK, giving 4. In UTF-8 they would take three each,
  // giving 6.
  EXPECT_EQ(std::strlen("关于"), 4u) << "literals must be GBK";
}

TEST(MainWindowDesign, KnobLiesAboveItsTrack) {
  FormWindow window(MainWindowDesign());
  ASSERT_TRUE(window.Create(GetModuleHandleA(nullptr)));
  HWND knob = window.form().Get<PictureBox>("图片框1").Handle();
  HWND track = window.form().Get<ImageButton>("图片框2").Handle();
  // Walking siblings from the top, the knob comes first.
  for (HWND sibling = GetWindow(knob, GW_HWNDFIRST); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    // This comes before the knob test, so meeting the track first fails the test, and meeting the
    // knob first ends the walk.
    ASSERT_NE(sibling, track) << "track above knob";
    if (sibling == knob) break;
  }
}

TEST(TranslateWindowDesign, DirectionBoxHoldsItsThreeChoicesHidden) {
  FormWindow window(TranslateWindowDesign());
  ASSERT_TRUE(window.Create(GetModuleHandleA(nullptr)));
  auto& combo = window.form().Get<ComboBox>("组合框1");
  ASSERT_EQ(combo.Count(), 3);
  const char* expected[] = {"自动检测中英文", "中译英", "英译中"};
  for (int i = 0; i < 3; ++i) {
    // CB_GETLBTEXT takes no buffer length, so the array must hold the longest choice: seven
    // characters are 14 bytes in GBK, 15 with the NUL.
    char text[64] = {};
    SendMessageA(combo.Handle(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, expected[i]);
  }
  EXPECT_FALSE(combo.Visible());
}

// One menu line as read back from Windows, in the terms the design uses.
struct MenuLine {
  int level;
  MenuEntryKind kind;
  std::string caption;
  bool checked;
};

TEST(TrayMenuDesign, BuildsEveryEntryInOrderWithNatureChecked) {
  TrayMenu menu;
  std::vector<MenuLine> built;
  // A lambda cannot name itself, so it is handed in as self. The walk is depth first: a submenu's
  // own line at level 1 comes before its entries at level 2, the order the flat design list is
  // compared in.
  auto walk = [&built](HMENU popup, int level, auto&& self) -> void {
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      char caption[128] = {};
      GetMenuStringA(popup, static_cast<UINT>(i), caption, sizeof(caption), MF_BYPOSITION);
      const UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
      // Submenus must be sorted out before the flags are tested. For them GetMenuState puts the
      // entry count in the second byte, so a submenu of 8 entries would yield 0x800, which is
      // MF_SEPARATOR.
      if (HMENU sub = GetSubMenu(popup, i)) {
        built.push_back({level, MenuEntryKind::Submenu, caption, false});
        self(sub, level + 1, self);
      } else if (state & MF_SEPARATOR) {
        built.push_back({level, MenuEntryKind::Separator, "", false});
      } else {
        built.push_back({level, MenuEntryKind::Item, caption, (state & MF_CHECKED) != 0});
      }
    }
  };
  walk(menu.popup(), 1, walk);

  const auto design = TrayMenuDesign();
  // The sizes must match before the loop, which indexes both lists by one counter.
  ASSERT_EQ(built.size(), design.size());
  for (std::size_t i = 0; i < design.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(built[i].level, design[i].level);
    EXPECT_EQ(built[i].kind, design[i].kind);
    EXPECT_EQ(built[i].caption, design[i].caption);
    EXPECT_EQ(built[i].checked, design[i].checked);
  }
  EXPECT_TRUE(menu.IsChecked(SoundItem::Nature));
  EXPECT_FALSE(menu.IsChecked(SoundItem::Bird));
}

}  // namespace
}  // namespace lorvane
