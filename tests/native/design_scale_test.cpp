// The design-length → pixels rule every scaled length of the gadget goes through.
#include "toolkit/design_scale.h"

#include <gtest/gtest.h>

namespace lorvane {
namespace {

struct PxCase {
  int dpi;
  int length;
  int pixels;
};

TEST(DesignScale, RoundsHalfAwayFromZeroAtEveryScale) {
  const PxCase cases[] = {
      // 100 %: every design pixel stays.
      {96, 0, 0},
      {96, 251, 251},
      {96, -3, -3},
      // 125 %: 251 × 1.25 = 313.75, 13 × 1.25 = 16.25, 2 × 1.25 = 2.5.
      {120, 251, 314},
      {120, 13, 16},
      {120, 2, 3},
      {120, -2, -3},
      {120, -12, -15},
      // 150 % and 200 %.
      {144, 251, 377},
      {144, -12, -18},
      {144, 3, 5},
      {192, 168, 336},
      // 175 %: 1 × 1.75 = 1.75, 6 × 1.75 = 10.5, 250 × 1.75 = 437.5.
      {168, 1, 2},
      {168, 6, 11},
      {168, -6, -11},
      {168, 250, 438},
      {168, -250, -438},
      // Below 100 %: a design pixel may vanish.
      {72, 1, 1},
      {48, 1, 1},
      {24, 1, 0},
  };
  for (const PxCase& c : cases) {
    EXPECT_EQ(DesignScale{c.dpi}.Px(c.length), c.pixels) << c.length << " at " << c.dpi << " DPI";
  }
}

TEST(DesignScale, FontHeightsKeepTheirSign) {
  EXPECT_EQ(DesignScale{96}.FontHeight(-12), -12);
  EXPECT_EQ(DesignScale{144}.FontHeight(-12), -18);
  EXPECT_EQ(DesignScale{120}.FontHeight(-12), -15);
  EXPECT_EQ(DesignScale{192}.FontHeight(16), 32);
}

TEST(DesignScale, AStripNeverNarrowerThanOnePixel) {
  const PxCase cases[] = {{96, 3, 3}, {144, 3, 5}, {24, 3, 1}, {24, 1, 1}, {10, 3, 1}, {96, 0, 1}};
  for (const PxCase& c : cases) EXPECT_EQ(DesignScale{c.dpi}.Strip(c.length), c.pixels) << c.dpi << " DPI";
}

TEST(DesignScale, RectanglesScalePositionAndSizeApart) {
  // Bars 1 and 2 at 150 %: equally wide, whatever their positions round to.
  const DesignScale scale{144};
  EXPECT_EQ(scale.Rect({10, 118, 13, 24}), (DesignRect{15, 177, 20, 36}));
  EXPECT_EQ(scale.Rect({20, 118, 13, 24}).width, scale.Rect({10, 118, 13, 24}).width);
  EXPECT_EQ(DesignScale{120}.Rect({-3, 0, 259, 45}), (DesignRect{-4, 0, 324, 56}));
  EXPECT_EQ(DesignScale{}.Rect({-8, 38, 256, 48}), (DesignRect{-8, 38, 256, 48}));
}

}  // namespace
}  // namespace lorvane
