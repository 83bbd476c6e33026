// Where the gadget stands on real desktops: its corner inside the work area
// of its monitor with the taskbar at each edge, kept clear of the taskbar
// when the work area changes, and auto-hide only at the whole desktop's edges.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/auto_hide.h"
#include "app/desk_geometry.h"

namespace lorvane {
namespace {

constexpr int kW = 251;
constexpr int kH = 168;
constexpr ScreenPos kFarAway{960, 540};

// A 1920 × 1080 monitor at (x, y) with a taskbar of the given size at one edge.
enum class Edge { None, Bottom, Right, Top, Left };
// Only the work area shrinks for the taskbar; the monitor's full area stays. Monitor(1920, 0,
// Edge::Bottom, 40) has the area 1920..3840 by 0..1080 and a work area that ends at y = 1040.
MonitorArea Monitor(int x, int y, Edge taskbar = Edge::None, int size = 0, int width = 1920, int height = 1080) {
  const ScreenRect area{x, y, x + width, y + height};
  ScreenRect work = area;
  if (taskbar == Edge::Bottom) work.bottom -= size;
  if (taskbar == Edge::Right) work.right -= size;
  if (taskbar == Edge::Top) work.top += size;
  if (taskbar == Edge::Left) work.left += size;
  return {area, work};
}

struct CornerCase {
  const char* what;
  MonitorArea monitor;
  ScreenPos expected;
};

// The corner is measured from the full area, 1920 - 250 = 1670 and 1080 - 200 = 880, then limited
// by the taskbar. With 48 pixels at the bottom y becomes 1032 - 168 = 864, while 30 pixels allow
// 882 and change nothing. Without a taskbar at the right, x = 1670 stays although the window then
// ends at 1921, one pixel past the screen. If the window doesn't fit, the work area's left or top
// edge wins, each axis on its own.
TEST(CornerPlace, TheDesignsCornerLiftedOrShiftedOnlyAsFarAsTheTaskbarNeeds) {
  const CornerCase cases[] = {
      {"the designs' machine: 30-pixel taskbar at the bottom", Monitor(0, 0, Edge::Bottom, 30), {1670, 880}},
      {"no taskbar", Monitor(0, 0), {1670, 880}},
      {"bottom 40 (Windows 10)", Monitor(0, 0, Edge::Bottom, 40), {1670, 872}},
      {"bottom 48 (Windows 11)", Monitor(0, 0, Edge::Bottom, 48), {1670, 864}},
      {"right 30", Monitor(0, 0, Edge::Right, 30), {1639, 880}},
      {"right 40", Monitor(0, 0, Edge::Right, 40), {1629, 880}},
      {"right 48", Monitor(0, 0, Edge::Right, 48), {1621, 880}},
      {"top 30", Monitor(0, 0, Edge::Top, 30), {1670, 880}},
      {"top 48", Monitor(0, 0, Edge::Top, 48), {1670, 880}},
      {"left 30", Monitor(0, 0, Edge::Left, 30), {1670, 880}},
      {"left 48", Monitor(0, 0, Edge::Left, 48), {1670, 880}},
      {"second monitor to the right, bottom 40", Monitor(1920, 0, Edge::Bottom, 40), {3590, 872}},
      {"monitor left of the primary, bottom 40", Monitor(-1920, 0, Edge::Bottom, 40), {-250, 872}},
      {"monitor above the primary, right 48", Monitor(0, -1080, Edge::Right, 48), {1621, -200}},
      {"a small screen", Monitor(0, 0, Edge::Bottom, 48, 1024, 600), {774, 384}},
      {"work area smaller than the window: top-left corner in it", Monitor(0, 0, Edge::Bottom, 40, 240, 200), {0, 0}},
      {"work area lower than the window only", Monitor(100, 0, Edge::Top, 48, 800, 200), {650, 48}},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // 250 and 200 are the distances from the monitor's right and bottom edges to the window's
    // top-left corner, not to its far sides.
    EXPECT_EQ(CornerPlace(c.monitor, kW, kH, 250, 200), c.expected);
  }
  // The double-click snap: two pixels further left than the start.
  EXPECT_EQ(CornerPlace(Monitor(0, 0, Edge::Bottom, 30), kW, kH, 252, 200), (ScreenPos{1668, 880}));
  // Beside a 48-pixel taskbar the limit 1872 - 251 = 1621 lies left of 1920 - 252 = 1668, so the
  // snap and the start give the same place.
  EXPECT_EQ(CornerPlace(Monitor(0, 0, Edge::Right, 48), kW, kH, 252, 200), (ScreenPos{1621, 880}));
}

TEST(TopRightPlace, ThePopupStaysInsideTheWorkAreaOfItsMonitor) {
  constexpr int kPopupW = 245;
  constexpr int kPopupH = 84;
  const CornerCase cases[] = {
      {"taskbar at the bottom", Monitor(0, 0, Edge::Bottom, 40), {1570, 0}},
      {"48-pixel taskbar at the top", Monitor(0, 0, Edge::Top, 48), {1570, 48}},
      {"taskbar at the right, wider than the inset leaves", Monitor(0, 0, Edge::Right, 200), {1475, 0}},
      {"taskbar at the left", Monitor(0, 0, Edge::Left, 48), {1570, 0}},
      {"a primary with a monitor above it", Monitor(0, 0, Edge::Top, 30, 1280, 720), {930, 30}},
      {"work area narrower than the popup", Monitor(0, 0, Edge::Top, 48, 200, 600), {0, 48}},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TopRightPlace(c.monitor, kPopupW, kPopupH, 350), c.expected);
  }
}

struct FitCase {
  const char* what;
  WindowPlace window;
  MonitorArea monitor;
  ScreenPos expected;
};

// A window hidden at an edge without a taskbar keeps its x: at 1917 it still shows three pixels
// and is only lifted to 1032 - 168 = 864. A window wholly off the monitor is brought fully inside
// instead, from 2500 to 1920 - 251 = 1669. Pulling every overhanging window inside would bring
// hidden ones out at each work area change.
TEST(FitIntoWorkArea, AWorkAreaChangeMovesTheWindowOnlyOffTheTaskbar) {
  const FitCase cases[] = {
      {"the designs' corner, taskbar unchanged", {1670, 880, kW, kH}, Monitor(0, 0, Edge::Bottom, 30), {1670, 880}},
      {"the corner, taskbar grows to 48", {1670, 880, kW, kH}, Monitor(0, 0, Edge::Bottom, 48), {1670, 864}},
      {"the corner, taskbar moves to the right", {1670, 864, kW, kH}, Monitor(0, 0, Edge::Right, 48), {1621, 864}},
      {"in the middle: stays", {800, 400, kW, kH}, Monitor(0, 0, Edge::Left, 48), {800, 400}},
      {"hidden right: out from under the taskbar (auto-hide hides it again)",
       {1917, 880, kW, kH},
       Monitor(0, 0, Edge::Right, 48),
       {1621, 880}},
      {"hidden right, taskbar at the bottom: lifted only",
       {1917, 900, kW, kH},
       Monitor(0, 0, Edge::Bottom, 48),
       {1917, 864}},
      {"hidden left, taskbar moves left", {-248, 300, kW, kH}, Monitor(0, 0, Edge::Left, 48), {48, 300}},
      {"hidden top, taskbar moves to the top", {600, -165, kW, kH}, Monitor(0, 0, Edge::Top, 48), {600, 48}},
      {"partly below the screen", {600, 1000, kW, kH}, Monitor(0, 0, Edge::Bottom, 40), {600, 872}},
      {"its monitor went away: brought onto the nearest",
       {2500, 500, kW, kH},
       Monitor(0, 0, Edge::Bottom, 40),
       {1669, 500}},
      {"left monitor gone, negative coordinates", {-900, -300, kW, kH}, Monitor(0, 0, Edge::Bottom, 40), {0, 0}},
      {"on a monitor with negative coordinates", {-260, 900, kW, kH}, Monitor(-1920, 0, Edge::Bottom, 48), {-260, 864}},
      {"work area smaller than the window", {50, 50, kW, kH}, Monitor(0, 0, Edge::Bottom, 48, 200, 150), {0, 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FitIntoWorkArea(c.window, c.monitor), c.expected);
  }
}

// Overlap decides first: at x = 1800 the window has 120 pixels on the primary and 131 on the right
// monitor. Three pixels are enough when no other monitor has more, as at 3837. Without any overlap
// distance decides: at (-900, 1200) the left monitor ends 376 pixels above the window, while the
// primary begins 649 pixels to its right.
TEST(MonitorNearest, TheMonitorMostUnderTheWindowElseTheNearest) {
  const std::vector<MonitorArea> desk = {Monitor(0, 0), Monitor(1920, 0),
                                         Monitor(-1280, -200, Edge::None, 0, 1280, 1024)};
  const struct {
    const char* what;
    WindowPlace window;
    // The left edge is enough to identify the monitor, because the three in the desk start at
    // different x: 0, 1920 and -1280.
    int expectedLeft;
  } cases[] = {
      {"on the primary", {1670, 880, kW, kH}, 0},
      {"mostly on the right one", {1800, 500, kW, kH}, 1920},
      {"hidden behind the right one's edge", {3837, 500, kW, kH}, 1920},
      {"on the left one, negative coordinates", {-1000, -100, kW, kH}, -1280},
      {"off every monitor, right of all", {4200, 300, kW, kH}, 1920},
      {"off every monitor, below the left one", {-900, 1200, kW, kH}, -1280},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MonitorNearest(c.window, desk).area.left, c.expectedLeft);
  }
}

// A window place together with the whole desktop around it, since the same edge may hide the
// window or keep it depending on which monitors adjoin.
struct DeskHideCase {
  const char* what;
  std::vector<MonitorArea> monitors;  // the window's monitor first
  WindowPlace window;
  ScreenPos cursor;
  std::optional<ScreenPos> expected;
};

// The three visible pixels are counted from the work area, so the strip lies beside the taskbar
// and not under it: 1872 - 3 = 1869 at the right, 48 + 3 - 251 = -200 at the left, 48 + 3 - 168 =
// -117 at the top. An edge where another monitor continues the desktop doesn't hide the window,
// because it would slide onto that monitor.
TEST(AutoHide, OnTheWindowsMonitorAndOnlyAtTheWholeDesktopsEdges) {
  const MonitorArea primary = Monitor(0, 0, Edge::Bottom, 40);
  const MonitorArea right = Monitor(1920, 0, Edge::Bottom, 40);
  const MonitorArea left = Monitor(-1920, 0);
  const MonitorArea above = Monitor(0, -1080);
  // Covers only x = 0..1280 of the primary's top edge. That makes the edge shared above a window
  // at 900, which spans 900..1151, but outer above one at 1500.
  const MonitorArea narrowAbove = Monitor(0, -1024, Edge::None, 0, 1280, 1024);
  // Cases on a second monitor also put the cursor on another one, so leaving the window's monitor
  // counts as being away.
  const DeskHideCase cases[] = {
      {"taskbar right: hides beside it",
       {Monitor(0, 0, Edge::Right, 48)},
       {1621, 880, kW, kH},
       kFarAway,
       ScreenPos{1869, 880}},
      {"taskbar right: back from the strip",
       {Monitor(0, 0, Edge::Right, 48)},
       {1869, 880, kW, kH},
       {1870, 900},
       ScreenPos{1621, 880}},
      {"taskbar left: hides beside it",
       {Monitor(0, 0, Edge::Left, 48)},
       {48, 300, kW, kH},
       kFarAway,
       ScreenPos{-200, 300}},
      {"taskbar left: back", {Monitor(0, 0, Edge::Left, 48)}, {-200, 300, kW, kH}, {49, 310}, ScreenPos{48, 300}},
      {"taskbar top: hides below it",
       {Monitor(0, 0, Edge::Top, 48)},
       {600, 48, kW, kH},
       kFarAway,
       ScreenPos{600, -117}},
      {"taskbar top: back", {Monitor(0, 0, Edge::Top, 48)}, {600, -117, kW, kH}, {700, 49}, ScreenPos{600, 48}},
      {"taskbar bottom 48: the lifted corner still hides right",
       {Monitor(0, 0, Edge::Bottom, 48)},
       {1670, 864, kW, kH},
       kFarAway,
       ScreenPos{1917, 864}},
      {"side by side: the shared edge keeps the window", {primary, right}, {1669, 500, kW, kH}, kFarAway, std::nullopt},
      {"side by side: the second's far edge hides it",
       {right, primary},
       {3589, 500, kW, kH},
       {1000, 500},
       ScreenPos{3837, 500}},
      {"side by side: the second's left edge is shared",
       {right, primary},
       {1920, 500, kW, kH},
       {1000, 500},
       std::nullopt},
      {"side by side: the second's top edge hides it",
       {right, primary},
       {2500, 0, kW, kH},
       {1000, 500},
       ScreenPos{2500, -165}},
      {"a monitor left of the primary: its left edge hides",
       {left, primary},
       {-1920, 300, kW, kH},
       kFarAway,
       ScreenPos{-2168, 300}},
      {"a monitor left of the primary: back from the strip",
       {left, primary},
       {-2168, 300, kW, kH},
       {-1919, 350},
       ScreenPos{-1920, 300}},
      {"a monitor left: the primary's left edge is shared", {primary, left}, {0, 300, kW, kH}, kFarAway, std::nullopt},
      {"stacked: the primary's top edge is shared", {primary, above}, {600, 0, kW, kH}, kFarAway, std::nullopt},
      {"stacked: the upper one's top edge hides",
       {above, primary},
       {600, -1080, kW, kH},
       {100, 100},
       ScreenPos{600, -1245}},
      {"stacked: the upper one's right edge hides",
       {above, primary},
       {1669, -600, kW, kH},
       {100, 100},
       ScreenPos{1917, -600}},
      {"stacked, narrower above: the top edge beside the window is the desktop's",
       {primary, narrowAbove},
       {1500, 0, kW, kH},
       kFarAway,
       ScreenPos{1500, -165}},
      {"stacked, narrower above: under it the edge is shared",
       {primary, narrowAbove},
       {900, 0, kW, kH},
       {100, 900},
       std::nullopt},
  };
  for (const DeskHideCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The first monitor supplies the edges the window is measured against, the full list tells
    // which of them are outer. Each row must therefore name the window's own monitor first.
    EXPECT_EQ(AutoHideMove(c.window, c.cursor, DeskScreen{c.monitors.front(), c.monitors}), c.expected);
  }
}

struct StripCase {
  const char* what;
  int strip;
  WindowPlace window;
  ScreenPos cursor;
  std::optional<ScreenPos> expected;
};

// At 150 % the window is 377 × 252 and leaves a 5-pixel strip; it comes back
// only from where its own strip put it.
TEST(AutoHide, TheStripIsTheScaledOneBothWays) {
  const MonitorArea only = Monitor(0, 0, Edge::Bottom, 40);
  const StripCase cases[] = {
      {"hides right, 5 pixels left on screen", 5, {1543, 700, 377, 252}, kFarAway, ScreenPos{1915, 700}},
      {"back from its 5-pixel strip", 5, {1915, 700, 377, 252}, {1917, 800}, ScreenPos{1543, 700}},
      {"a 3-pixel place is not its strip", 5, {1917, 700, 377, 252}, {1918, 800}, std::nullopt},
      {"hides left", 5, {0, 300, 377, 252}, kFarAway, ScreenPos{-372, 300}},
      {"hides at the top", 5, {600, 0, 377, 252}, kFarAway, ScreenPos{600, -247}},
      {"no strip is still one pixel", 0, {1543, 700, 377, 252}, kFarAway, ScreenPos{1919, 700}},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AutoHideMove(c.window, c.cursor, DeskScreen{only, std::span(&only, 1), c.strip}), c.expected);
  }
}

}  // namespace
}  // namespace lorvane
