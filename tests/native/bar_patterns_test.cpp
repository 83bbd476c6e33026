/*
 * Pins down what ApplyPattern does to the bars: which ones it touches, in what order, and how far
 * each rises. One shared log collects draws, reads and writes for the order test, while the other
 * tests look at the tops of a plain BarModel. Random amounts come from a script, from a fallback
 * that picks the lowest or highest value, or from a seeded source for range checks. Tops shrink as
 * a bar rises from rest at 118.
 */
#include "spectrum/bar_patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"

namespace lorvane {
namespace {

using fakes::ScriptedRandom;
using Log = std::vector<std::string>;

// Bar tops that log every read and write into the log the random source
// shares, so the test sees draws, reads and writes in one sequence.
class LoggingBars final : public BarTops {
 public:
  explicit LoggingBars(Log& log) : log_(log) {}
  int Top(int bar) const override {
    log_.push_back("top " + std::to_string(bar));
    return model_.Top(bar);
  }
  void SetTop(int bar, int top) override {
    log_.push_back("set " + std::to_string(bar));
    model_.SetTop(bar, top);
  }

 private:
  // Held by reference, so entries from the random source and from the bars interleave in the
  // caller's vector, which has to outlive this object.
  Log& log_;
  BarModel model_;
};

struct OrderCase {
  Pattern pattern;
  std::vector<int> bars;  // in update order
  bool random;
};

std::vector<int> LeftToRight() {
  std::vector<int> bars;
  for (int bar = 1; bar <= kBarCount; ++bar) bars.push_back(bar);
  return bars;
}

// Each touched bar: its draw right before its update, then a read and a write.
TEST(ApplyPattern, UpdatesBarsInPatternOrderDrawingRightBeforeEachUpdate) {
  const OrderCase cases[] = {
      {Pattern::Space, {7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 23}, true},
      {Pattern::Enter, LeftToRight(), true},
      {Pattern::Backspace, LeftToRight(), false},
      {Pattern::Tab, LeftToRight(), false},
      {Pattern::Letter, LeftToRight(), true},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pattern));
    Log log;
    ScriptedRandom random(ScriptedRandom::Fallback::Lowest, &log);
    LoggingBars bars(log);
    ApplyPattern(c.pattern, bars, random);

    // r(m) always draws from 1; the amounts themselves are checked below.
    for (std::string& entry : log)
      if (entry.rfind("draw 1..", 0) == 0) entry = "draw 1..m";

    Log expected;
    for (int bar : c.bars) {
      if (c.random) expected.push_back("draw 1..m");
      // Under Space bar 15 builds on bar 12, so its entries are "top 12" then "set 15"; bar 12
      // comes earlier in the order and is already lifted by then.
      const int base = c.pattern == Pattern::Space && bar == 15 ? 12 : bar;
      expected.push_back("top " + std::to_string(base));
      expected.push_back("set " + std::to_string(bar));
    }
    EXPECT_EQ(log, expected);
  }
}

TEST(ApplyPattern, FixedPatternsFromRest) {
  struct Spot {
    Pattern pattern;
    int bar, top;
  };
  // Backspace lifts bar 1 by 2 and bar 23 by 80; Tab lifts the edges by 50 and 75 but bars 9 and
  // 10 by just 10.
  const Spot spots[] = {
      {Pattern::Backspace, 1, 116}, {Pattern::Backspace, 23, 38}, {Pattern::Tab, 1, 68},
      {Pattern::Tab, 9, 108},       {Pattern::Tab, 10, 108},      {Pattern::Tab, 23, 43},
  };
  for (const Spot& spot : spots) {
    BarModel bars;
    ScriptedRandom random;
    ApplyPattern(spot.pattern, bars, random);
    EXPECT_EQ(bars.Top(spot.bar), spot.top) << "pattern " << static_cast<int>(spot.pattern);
    EXPECT_EQ(random.Log(), Log{}) << "fixed patterns draw nothing";
  }
}

TEST(ApplyPattern, SpaceLiftsBarFifteenFromBarTwelveAndLeavesTheFlanksAlone) {
  BarModel bars;
  ScriptedRandom random(ScriptedRandom::Fallback::Lowest);
  // The sixth draw, 50, goes to bar 12 and the ninth, 7, to bar 15. Bars 1 and 23 come after the
  // script has run out and use the fallback.
  random.Script({1, 1, 1, 1, 1, 50, 1, 1, 7});  // bars 7..14, then 15
  ApplyPattern(Pattern::Space, bars, random);
  EXPECT_EQ(bars.Top(12), 68);
  EXPECT_EQ(bars.Top(15), 61);  // 68 - 7, not 118 - 7
  for (int bar : {2, 3, 4, 5, 6, 16, 17, 18, 19, 20, 21, 22}) EXPECT_EQ(bars.Top(bar), kRestTop) << "bar " << bar;
}

TEST(ApplyPattern, SpaceBarFifteenStaysWithinItsRange) {
  struct Case {
    ScriptedRandom::Fallback draws;
    int top15;
  };
  const Case cases[] = {{ScriptedRandom::Fallback::Highest, 118 - 50 - 20},
                        {ScriptedRandom::Fallback::Lowest, 118 - 1 - 1}};
  for (const Case& c : cases) {
    BarModel bars;
    ScriptedRandom random(c.draws);
    ApplyPattern(Pattern::Space, bars, random);
    EXPECT_EQ(bars.Top(15), c.top15);
  }
  ProcessRandom random(99);
  for (int i = 0; i < 200; ++i) {
    // Fresh bars in each round keep the bounds valid, since a second Space on the same bars would
    // lift them further.
    BarModel bars;
    ApplyPattern(Pattern::Space, bars, random);
    EXPECT_GE(bars.Top(15), 48);
    EXPECT_LE(bars.Top(15), 116);
    // Strictly less, because the draw for bar 15 is at least 1 on top of bar 12's lift.
    EXPECT_LT(bars.Top(15), bars.Top(12));
  }
}

// The shapes of the random patterns at their largest draws.
TEST(ApplyPattern, RandomPatternShapesAtTheirLargestDraws) {
  struct Spot {
    Pattern pattern;
    int bar, top;
  };
  // Each top is 118 minus the largest lift: Enter allows 60 at bar 10 but 10 at bar 11, and Letter
  // reaches 50 at bar 16.
  const Spot spots[] = {
      {Pattern::Enter, 1, 108},  {Pattern::Enter, 6, 58},   {Pattern::Enter, 10, 58},  {Pattern::Enter, 11, 108},
      {Pattern::Enter, 16, 68},  {Pattern::Enter, 23, 98},  {Pattern::Letter, 1, 108}, {Pattern::Letter, 12, 78},
      {Pattern::Letter, 13, 88}, {Pattern::Letter, 16, 68}, {Pattern::Letter, 20, 88}, {Pattern::Letter, 23, 108},
  };
  for (const Spot& spot : spots) {
    BarModel bars;
    ScriptedRandom random(ScriptedRandom::Fallback::Highest);
    ApplyPattern(spot.pattern, bars, random);
    EXPECT_EQ(bars.Top(spot.bar), spot.top) << "pattern " << static_cast<int>(spot.pattern) << " bar " << spot.bar;
  }
}

}  // namespace
}  // namespace lorvane
