/*
 * Checks how snow flakes fall, settle and respawn, on an in-memory screen with scripted random
 * draws. A step erases the flake by writing back its saved colour and moves it; then it paints the
 * flake, leaves the pixel alone, or draws a small heap and respawns it. The recorded writes show
 * which of these happened. Draws are used in a fixed order: jitter, then a settling draw if the
 * landing pixel can take a flake, then column and row for a respawn. The last test runs many
 * unscripted steps and checks that reads stay in the announced rows.
 */
#include "snow/snow_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"

namespace lorvane {
namespace {

using fakes::MemoryScreen;
using fakes::ScriptedRandom;
using Write = MemoryScreen::Write;

constexpr ColorRef Gray(int level) { return static_cast<ColorRef>(level * 0x010101); }
constexpr ColorRef kDark = Gray(20);

// A 20 × 10 screen of one dark colour, the snow started on it; then flakes
// are placed by hand and stepped one by one with scripted draws.
class SnowStep : public testing::Test {
 protected:
  // StartSnow draws for the flakes and for the wind, so the log is emptied and both speeds are
  // then set by hand. With a fall of 2.0, a flake in layer 0 drops two rows a step.
  void SetUp() override {
    field.StartSnow(screen, random);
    random.Log().clear();
    field.snowWind = 0;
    field.snowFall = 2.0;
  }
  // The saved colour has to match the pixel under the flake, because the next step writes it back
  // as the erase. Flakes are numbered from 1, and i % 3 is the layer.
  void Place(int i, int x, int y) {
    field.snowFlakes[i] = {x, y};
    field.snowSavedColors[i] = screen.At(x, y);
  }
  // Draws beyond the script come from the fallback, which is the highest value unless a test asks
  // for another.
  void Step(int i, std::initializer_list<int> draws) {
    random.Script(draws);
    random.Log().clear();
    screen.writes.clear();
    field.StepFlake(i);
  }
  std::pair<int, int> At(int i) { return {field.snowFlakes[i].x, field.snowFlakes[i].y}; }

  MemoryScreen screen{20, 10, kDark};
  ScriptedRandom random;
  SnowField field;
};

// Draws scale to the screen: column draw 500 gives 500 × 20 / 1000 = 10, and 999 gives 19.98, cut
// to 19. Row draws 499, 500 and 1000 give rows 0, 1 and 2. The first two cases use flake 1 because
// the wind does not move layer 0.
TEST_F(SnowStep, OffScreenPositionsRespawnInTheTopRowsWithoutPainting) {
  struct Case {
    const char* what;
    int flake, x, y;
    double wind;
    int columnDraw, rowDraw;
    std::pair<int, int> respawnedAt;
  };
  const Case cases[] = {
      {"left of column 0 by a whole pixel", 1, 0, 5, -1.5, 1, 499, {0, 0}},
      {"right of the last column", 1, 19, 5, 1.5, 500, 500, {10, 1}},
      {"below the last row", 3, 5, 9, 0, 999, 1000, {19, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.flake, c.x, c.y);
    field.snowWind = c.wind;
    Step(c.flake, {500, c.columnDraw, c.rowDraw});
    EXPECT_EQ(screen.writes, (std::vector<Write>{{c.x, c.y, kDark}})) << "only the erase";
    EXPECT_EQ(At(c.flake), c.respawnedAt);
    EXPECT_EQ(field.snowSavedColors[c.flake], kDark);
    EXPECT_EQ(random.Log().size(), 3u) << "no settling draw";
  }
}

// The cut is made on the new position, not on the move: 5 − 0.3 = 4.7 becomes column 4, while 5 +
// 0.7 = 5.7 stays in column 5. Cutting the move itself would turn −0.3 into no move at all.
TEST_F(SnowStep, SidewaysMovesTruncateTowardZero) {
  struct Case {
    int jitterDraw;  // jitter = k / 500 − 1
    int x, movedTo;
  };
  const Case cases[] = {
      {50, 0, 0},    // −0.9 from column 0 stays there
      {350, 5, 4},   // −0.3 moves one pixel left
      {850, 5, 5},   // +0.7 does not move
      {1000, 5, 6},  // only +1 moves right
  };
  for (const Case& c : cases) {
    Place(3, c.x, 2);
    Step(3, {c.jitterDraw, 1000});
    EXPECT_EQ(At(3), std::make_pair(c.movedTo, 4)) << "jitter draw " << c.jitterDraw;
    EXPECT_EQ(screen.writes, (std::vector<Write>{{c.x, 2, kDark}, {c.movedTo, 4, kFallingFlakeColor}}));
    screen.Paint(c.movedTo, 4, kDark);
  }
}

// A flake that lands on the flake colour saves that colour, which marks it as having painted
// nothing there. Its next step then skips the erase; writing the colour back could leave a stray
// flake after the first one had moved away.
TEST_F(SnowStep, ASecondFlakeOnAFallingFlakeLeavesItsPixelAlone) {
  Place(3, 5, 2);
  Place(6, 5, 1);
  Step(3, {500, 1000});
  field.snowFall = 3.0;  // flake 6 (layer 0 too) lands where flake 3 fell to
  Step(6, {500});
  EXPECT_EQ(At(6), std::make_pair(5, 4));
  EXPECT_EQ(field.snowSavedColors[6], kFallingFlakeColor);
  EXPECT_EQ(screen.writes, (std::vector<Write>{{5, 1, kDark}})) << "not painted";
  EXPECT_EQ(random.Log().size(), 1u) << "no settling draw";

  Step(6, {500, 1000});
  EXPECT_EQ(screen.writes, (std::vector<Write>{{5, 7, kFallingFlakeColor}})) << "nothing written back at (5, 4)";
  field.snowFall = 2.0;
  Step(3, {500, 1000});
  EXPECT_EQ(screen.At(5, 4), kDark) << "the first flake restores the screen's own colour";
}

TEST_F(SnowStep, ScreenShowingTheFlakeColourIsNeverWrittenBackNorSettledOn) {
  for (int x = 0; x < 20; ++x) screen.Paint(x, 5, kFallingFlakeColor);
  Place(3, 5, 3);
  Step(3, {500});
  EXPECT_EQ(screen.writes, (std::vector<Write>{{5, 3, kDark}}));
  Step(3, {500, 1000});
  EXPECT_EQ(screen.writes, (std::vector<Write>{{5, 7, kFallingFlakeColor}}));

  // As the pixel below, it reads as "no contrast": the flake keeps falling.
  Place(3, 5, 2);
  Step(3, {500, 1});
  EXPECT_EQ(At(3), std::make_pair(5, 4));
  EXPECT_EQ(screen.writes.back(), (Write{5, 4, kFallingFlakeColor}));
}

// The contrast is 255 − 20 = 235 and settling draw 1 is low enough. The heap is one pixel above
// the landing spot and one on each side of it; draws 500 and 1 then respawn the flake at column
// 10, row 0.
TEST_F(SnowStep, SettlingOnABrightEdgePaintsTheHeapAndRespawns) {
  for (int x = 0; x < 20; ++x) screen.Paint(x, 5, Gray(255));
  Place(3, 5, 2);
  Step(3, {500, 1, 500, 1});
  EXPECT_EQ(screen.writes,
            (std::vector<Write>{{5, 2, kDark}, {5, 3, kHeapColor}, {4, 4, kHeapColor}, {6, 4, kHeapRightColor}}));
  EXPECT_EQ(screen.At(5, 4), kDark) << "the flake's own pixel is not painted";
  EXPECT_EQ(At(3), std::make_pair(10, 0));
  EXPECT_EQ(field.snowSavedColors[3], kDark);
}

// Draw 250 is 0.25 and still settles, while 251 falls on whatever lies below. The contrast is the
// mean of the three channel differences, cut to a whole number, and it has to reach 20.
TEST_F(SnowStep, SettlesOnlyOnOneDrawInFourAndAContrastOfTwenty) {
  struct Case {
    int settleDraw;
    ColorRef under, below;
    bool settles;
  };
  const Case cases[] = {
      {250, Gray(100), Gray(120), true},   // u − 0.25 is not above the margin
      {251, Gray(100), Gray(255), false},  // three draws in four keep falling unprobed
      {1, Gray(100), 0x00787877, false},   // (19 + 20 + 20) / 3 = 19
      {1, Gray(120), Gray(100), false},    // darker below
  };
  for (const Case& c : cases) {
    screen.Paint(5, 4, c.under);
    screen.Paint(5, 5, c.below);
    Place(3, 5, 2);
    Step(3, {500, c.settleDraw});
    // Four writes are the erase and the three of the heap; two are the erase and the flake painted
    // at its new place.
    EXPECT_EQ(screen.writes.size(), c.settles ? 4u : 2u) << "draw " << c.settleDraw << " below " << c.below;
    screen.Paint(5, 4, kDark);
  }
}

// A probe outside the screen counts as 255 in each channel, so a grey of 235 is just dark enough
// to settle on. The red of 0x00EBEBEC is 236, which gives (19 + 20 + 20) / 3 = 19, one short.
TEST_F(SnowStep, TheBottomRowAndTheOuterColumnsProbeOffTheScreenAsWhite) {
  struct Case {
    int flake, fromX, toX;
    double wind;
    ColorRef under;
    bool settles;
  };
  const Case cases[] = {
      {3, 5, 5, 0, Gray(235), true},      // mean 235: white is 20 brighter
      {3, 5, 5, 0, 0x00EBEBEC, false},    // one channel brighter: 19
      {1, 15, 19, 4.5, Gray(235), true},  // ratio 2: below-right, past the last column
      {1, 4, 0, -4.5, Gray(235), true},   // ratio −2: below-left, before column 0
  };
  // At this fall a flake drops its layer plus one rows, so flake 3 starts on row 8 and flake 1 on
  // row 7. Flake 1 moves 4.5 columns for 2 rows, a ratio of 2.25 that is cut to 2; from column 4
  // it reaches 4 − 4.5 = −0.5, which is cut to column 0.
  field.snowFall = 1.0;
  for (const Case& c : cases) {
    screen.Paint(c.toX, 9, c.under);
    field.snowWind = c.wind;
    Place(c.flake, c.fromX, 9 - (c.flake % 3 + 1));  // lands on row 9
    Step(c.flake, {500, 1});
    ASSERT_EQ(screen.writes.size(), c.settles ? 4u : 2u) << "column " << c.toX << " under " << c.under;
    if (c.settles) {
      EXPECT_EQ(screen.writes[1], (Write{c.toX, 8, kHeapColor}));
    }
    screen.Paint(c.toX, 9, kDark);
  }
}

// Three different greys make each result tell which pixel was read: 40 − 10, 80 − 10 or 120 − 10.
// The quotient of the two step sizes, cut to a whole number, picks the pixel, so 0.5 / 2.0 counts
// as 0 and 9.0 / 2.0 as 4.
TEST_F(SnowStep, FlakeContrastProbesInTheDirectionOfTheMove) {
  Place(1, 5, 5);
  field.snowSavedColors[1] = Gray(10);
  screen.Paint(4, 6, Gray(40));   // below-left: contrast 30
  screen.Paint(5, 6, Gray(80));   // straight below: 70
  screen.Paint(6, 6, Gray(120));  // below-right: 110
  struct Case {
    double stepX, stepY;
    int contrast;
  };
  const Case cases[] = {
      {0.5, 2.0, 70},  {-1.0, 2.0, 70},  // ratio 0
      {2.0, 2.0, 30},                    // ratio 1: below-left
      {4.0, 2.0, 110}, {9.0, 2.0, 110},  // ratio 2 and more
      {-2.0, 2.0, 30},                   // negative
      {1.0, 0.0, 110},                   // no fall counts as ratio 2
  };
  for (const Case& c : cases) {
    field.snowStepX = c.stepX;
    field.snowStepY = c.stepY;
    EXPECT_EQ(field.FlakeContrast(1), c.contrast) << c.stepX << " / " << c.stepY;
  }
}

// For 0x00000101 two channels differ by −1, and the mean of −2/3 becomes 0; for 0x00000202 the
// mean is −4/3 and becomes −1. Rounding down would give −1 and −2.
TEST_F(SnowStep, FlakeContrastIsSignedAndTruncatedTowardZero) {
  Place(1, 5, 5);
  field.snowStepX = 0;
  field.snowStepY = 2.0;
  screen.Paint(5, 6, 0);
  const std::pair<ColorRef, int> cases[] = {{0x00000101, 0}, {0x00000202, -1}, {0x00FFFFFF, -255}};
  for (const auto& [under, contrast] : cases) {
    field.snowSavedColors[1] = under;
    EXPECT_EQ(field.FlakeContrast(1), contrast) << under;
  }
}

TEST_F(SnowStep, StepAllFlakesMovesEachLayerAtItsOwnSpeed) {
  MemoryScreen big(2000, 2000, kDark);
  ScriptedRandom highest;  // jitter +1, and every flake keeps falling
  field.StartSnow(big, highest);
  // Starting three columns apart keeps flakes from landing on each other, which would drop a paint
  // and upset the count of two writes each. Sideways, layer n moves n times the wind plus the
  // jitter, here n + 1; downward it moves n + 1 times the fall.
  for (int i = 1; i <= kSnowFlakeCount; ++i) field.snowFlakes[i] = {100 + 3 * i, 100};
  field.snowWind = 1.0;
  field.snowFall = 2.0;
  field.StepAllFlakes();
  const std::pair<int, int> moves[] = {{1, 2}, {2, 4}, {3, 6}};  // layers 0, 1, 2
  for (int i = 1; i <= kSnowFlakeCount; ++i) {
    const auto [dx, dy] = moves[i % 3];
    EXPECT_EQ(At(i), std::make_pair(100 + 3 * i + dx, 100 + dy)) << "flake " << i;
  }
  EXPECT_EQ(big.writes.size(), 2u * kSnowFlakeCount);
}

TEST(SnowStart, PlacesEveryFlakeWithoutPaintingAndDrawsAWind) {
  MemoryScreen screen(20, 10, kDark);
  // Paint changes a pixel without logging a write, and the later check for no writes depends on
  // that.
  screen.Paint(0, 0, Gray(7));
  ScriptedRandom random(ScriptedRandom::Fallback::Lowest);
  random.Script({1000, 500});  // flake 1: x drawn first, one column past the screen
  SnowField field;
  EXPECT_EQ(field.snowFlakes.size(), 0);
  field.StartSnow(screen, random);
  EXPECT_EQ(field.snowFlakes.size(), kSnowFlakeCount);
  EXPECT_EQ(field.snowSavedColors.size(), kSnowFlakeCount);
  // Draw 1000 gives 1000 × 20 / 1000 = 20, past the last column 19, so a flake can start off the
  // screen and then saves kInvalidColor. The flakes after it draw 1, land on column 0, row 0, and
  // save the grey painted there.
  EXPECT_EQ(field.snowFlakes[1].x, 20);
  EXPECT_EQ(field.snowFlakes[1].y, 5);
  EXPECT_EQ(field.snowSavedColors[1], kInvalidColor);
  EXPECT_EQ(field.snowFlakes[300].x, 0);
  EXPECT_EQ(field.snowSavedColors[300], Gray(7));
  EXPECT_TRUE(screen.writes.empty());
  EXPECT_EQ(random.Log().size(), 2u * kSnowFlakeCount + 4) << "placing, then the wind";
  EXPECT_DOUBLE_EQ(field.snowFall, 1.501);
}

// The wind is r / 500 with the sign of the second draw, plus or minus 1 by the third, where 1
// means plus and 2 minus: draws 1000, 2, 1 give −2 + 1 = −1. The fall is 1.5 plus its draw / 1000,
// so it runs from 1.501 to 2.5.
TEST(ChangeSnowWind, DrawsWindAndFallWithinTheirRanges) {
  struct Case {
    int r, halfSign, sign, fall;
    double wind, snowFall;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 1.002, 1.501},  {1000, 1, 1, 1000, 3.0, 2.5}, {1000, 2, 2, 500, -3.0, 2.0},
      {1000, 1, 2, 500, 1.0, 2.0}, {1000, 2, 1, 500, -1.0, 2.0}, {500, 2, 1, 500, 0.0, 2.0},
  };
  MemoryScreen screen(4, 4, kDark);
  for (const Case& c : cases) {
    ScriptedRandom random;
    SnowField field;
    field.StartSnow(screen, random);
    random.Log().clear();
    random.Script({c.r, c.halfSign, c.sign, c.fall});
    field.ChangeSnowWind();
    EXPECT_DOUBLE_EQ(field.snowWind, c.wind) << c.r << " " << c.halfSign << " " << c.sign;
    EXPECT_DOUBLE_EQ(field.snowFall, c.snowFall);
    EXPECT_EQ(random.Log(), (std::vector<std::string>{"draw 1..1000", "draw 1..2", "draw 1..2", "draw 1..1000"}));
  }
}

// A screen that notes each step's band and every read outside it.
class BandScreen final : public SnowScreen {
 public:
  BandScreen(int width, int height) : screen_(width, height, kDark) {}
  int Width() const override { return screen_.Width(); }
  int Height() const override { return screen_.Height(); }
  ColorRef GetPixel(int x, int y) override {
    ++reads;
    const bool onScreen = x >= 0 && x < Width() && y >= 0 && y < Height();
    // Reads off the screen are exempt, since probes at the edges go there. A read on the screen
    // with no step open counts as outside, and both ends of the band belong to it.
    if (onScreen && !(inStep && y >= top_ && y <= bottom_)) ++readsOutsideBand;
    return screen_.GetPixel(x, y);
  }
  // A write needs an open step but is not held to the band's rows.
  void SetPixel(int x, int y, ColorRef color) override {
    EXPECT_TRUE(inStep) << "a write outside a step";
    screen_.SetPixel(x, y, color);
  }
  void BeginStep(int top, int bottom) override {
    EXPECT_FALSE(inStep);
    inStep = true;
    top_ = top;
    bottom_ = bottom;
    ++steps;
  }
  void EndStep() override {
    EXPECT_TRUE(inStep);
    inStep = false;
  }
  // Lets a test paint the background with no step open, which SetPixel would report as a failure.
  MemoryScreen& memory() { return screen_; }

  int steps = 0, reads = 0, readsOutsideBand = 0;
  bool inStep = false;

 private:
  MemoryScreen screen_;
  int top_ = 0, bottom_ = -1;
};

TEST(SnowBand, EveryReadOfAStepLiesInTheBandItAnnounced) {
  // Bright stripes to settle on; the bottom rows and the edges probe off the screen.
  BandScreen screen(200, 120);
  for (int y = 30; y < 120; y += 30)
    for (int x = 0; x < 200; ++x) screen.memory().Paint(x, y, Gray(250));
  ProcessRandom random(7);
  SnowField field;
  field.StartSnow(screen, random);
  for (int step = 0; step < 400; ++step) {
    if (step % 50 == 0) field.ChangeSnowWind();
    field.StepAllFlakes();
  }
  EXPECT_EQ(screen.steps, 1 + 400) << "the start reads as one step too";
  // Without this lower bound, a field that read nothing would pass the next check.
  EXPECT_GT(screen.reads, 400 * 300);
  EXPECT_EQ(screen.readsOutsideBand, 0);
  EXPECT_FALSE(screen.inStep);
}

}  // namespace
}  // namespace lorvane
