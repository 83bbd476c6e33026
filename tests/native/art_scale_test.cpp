// Which set of drawn pictures a DPI uses.
#include "toolkit/art_scale.h"

#include <gtest/gtest.h>

namespace lorvane {
namespace {

TEST(ArtScaleFor, PicksTheNearestDrawnScaleAtOrAboveTheDpi) {
  struct Case {
    unsigned dpi;
    int scale;
  };
  const Case cases[] = {{0, 100},   {72, 100},  {96, 100},  {97, 125},  {120, 125}, {121, 150},
                        {144, 150}, {145, 175}, {168, 175}, {169, 200}, {192, 200}, {288, 200}};
  for (const Case& c : cases) EXPECT_EQ(ArtScaleFor(c.dpi), c.scale) << c.dpi << " DPI";
}

}  // namespace
}  // namespace lorvane
