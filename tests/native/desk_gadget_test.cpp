// The gadget's desk behaviour: auto-hide at the screen edges, the slide
// switch that pins it.
#include <gtest/gtest.h>

#include <optional>

#include "app/auto_hide.h"
#include "app/slide_switch.h"

namespace lorvane {
namespace {

// Window width and height match the second file of cases, so the sums are the same: a window
// touches the right edge at x = 1920 - 251 = 1669.
constexpr int kScreenWidth = 1920;
constexpr int kW = 251;
constexpr int kH = 168;
// The centre of a 1920 × 1080 screen, which lies outside every window placed at an edge below.
constexpr ScreenPos kFarAway{960, 540};

struct HideCase {
  const char* what;
  WindowPlace window;
  ScreenPos cursor;
  // The new top-left corner, or nullopt when the window must stay where it is.
  std::optional<ScreenPos> expected;
};

// A hidden window leaves three pixels showing: x = 1920 - 3 = 1917 at the right, 3 - 251 = -248 at
// the left, y = 3 - 168 = -165 at the top.
TEST(AutoHide, HidesBehindTheEdgeItTouchesAndComesBackOnTheStrip) {
  const HideCase cases[] = {
      {"right edge, cursor away", {1670, 880, kW, kH}, kFarAway, ScreenPos{1917, 880}},
      {"right edge exactly touching", {1669, 880, kW, kH}, kFarAway, ScreenPos{1917, 880}},
      {"hidden right, cursor on the strip", {1917, 880, kW, kH}, {1919, 900}, ScreenPos{1669, 880}},
      {"hidden right, cursor away stays", {1917, 880, kW, kH}, kFarAway, std::nullopt},
      {"left edge, cursor away", {-20, 300, kW, kH}, kFarAway, ScreenPos{-248, 300}},
      {"hidden left, cursor on the strip", {-248, 300, kW, kH}, {0, 350}, ScreenPos{0, 300}},
      {"top edge, cursor away", {600, 0, kW, kH}, kFarAway, ScreenPos{600, -165}},
      {"hidden top, cursor on the strip", {600, -165, kW, kH}, {700, 2}, ScreenPos{600, 0}},
      {"middle of the screen", {800, 400, kW, kH}, kFarAway, std::nullopt},
      {"bottom edge never hides", {800, 1080 - kH, kW, kH}, kFarAway, std::nullopt},
      {"cursor on the far border counts as inside", {1669, 880, kW, kH}, {1669 + kW, 880 + kH}, std::nullopt},
      {"one pixel past the border is outside", {1669, 880, kW, kH}, {1669 + kW, 880 + kH + 1}, ScreenPos{1917, 880}},
      {"left edge wins over top", {0, 0, kW, kH}, kFarAway, ScreenPos{-248, 0}},
      // Shown again at the right edge only from exactly the hidden place;
      // a window dragged partly off the right edge stays as it is.
      {"partly off the right edge, cursor inside", {1800, 500, kW, kH}, {1850, 550}, std::nullopt},
  };
  for (const HideCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AutoHideMove(c.window, c.cursor, kScreenWidth), c.expected);
  }
}

// The two directions differ in pace, so the ticks are counted for the slow one only; a fresh
// switch starts out pinned, since its first toggle unpins it.
TEST(SlideSwitch, FirstToggleUnpinsInOneTickSecondPinsInThirty) {
  SlideSwitch knob;
  knob.Toggle();
  EXPECT_EQ(knob.Tick(), SwitchEnd::Unpinned);
  EXPECT_EQ(knob.knobX(), SlideSwitch::kUnpinnedX);

  knob.Toggle();
  int ticks = 0;
  std::optional<SwitchEnd> reached;
  // The limit of 100 makes a knob that never arrives fail the checks below instead of looping
  // forever.
  while (!reached && ticks < 100) {
    reached = knob.Tick();
    ++ticks;
  }
  EXPECT_EQ(reached, SwitchEnd::Pinned);
  EXPECT_EQ(ticks, 30);
  EXPECT_EQ(knob.knobX(), SlideSwitch::kPinnedX);
}

TEST(SlideSwitch, AToggleHalfwayReversesTheSlide) {
  SlideSwitch knob;
  knob.Toggle();
  knob.Tick();  // unpinned
  knob.Toggle();
  // Ten of the thirty ticks towards the pinned end; no end is reached, so each tick returns
  // nullopt.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(knob.Tick(), std::nullopt);
  EXPECT_EQ(knob.knobX(), 73);
  knob.Toggle();
  int ticks = 0;
  std::optional<SwitchEnd> reached;
  while (!reached && ticks < 100) reached = knob.Tick(), ++ticks;
  EXPECT_EQ(reached, SwitchEnd::Unpinned);
  // The way back takes as many ticks as the way out, so the slide resumes from where the knob
  // stands and not from an end.
  EXPECT_EQ(ticks, 10);
}

}  // namespace
}  // namespace lorvane
