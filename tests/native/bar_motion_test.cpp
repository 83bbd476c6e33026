/*
 * Checks how bars lifted by a pattern come down again and when the timers behind that motion run.
 * ApplyPattern lifts the bars of a BarModel, CalmBars sinks them towards rest by drawn amounts and
 * ClampBars caps their height. Tops count downwards, so a lifted bar has the smaller number: rest
 * is 118 and the ceiling 15. Scripted draws give exact results, seeded ones test ranges, and a
 * recording timer object shows which intervals were set.
 */
#include "spectrum/bar_motion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"

namespace lorvane {
namespace {

using fakes::ScriptedRandom;

TEST(CalmBars, SinksLiftedBarsTowardsRestAndNeverPastIt) {
  struct Case {
    int top;
    std::vector<std::string> draws;
    int draw, after;
  };
  const Case cases[] = {
      {50, {"draw 1..5"}, 3, 53},   {-122, {"draw 1..5"}, 5, -117},
      {117, {"draw 1..5"}, 5, 118},                     // would pass rest
      {119, {"draw 1..5"}, 1, 118},                     // below rest goes straight to rest
      {300, {"draw 1..5"}, 1, 118}, {118, {}, 0, 118},  // at rest: untouched, no draw
  };
  for (const Case& c : cases) {
    BarModel bars;
    bars.SetTop(7, c.top);
    ScriptedRandom random;
    if (c.draw) random.Script({c.draw});
    CalmBars(bars, random);
    EXPECT_EQ(bars.Top(7), c.after) << "from " << c.top;
    EXPECT_EQ(random.Log(), c.draws) << "from " << c.top;
    // The other bars start at rest; with the one logged draw belonging to bar 7, they must neither
    // move nor draw.
    for (int bar = 1; bar <= kBarCount; ++bar) {
      if (bar == 7) continue;
      EXPECT_EQ(bars.Top(bar), kRestTop) << "bar " << bar;
    }
  }
}

TEST(CalmBars, BackspaceSinksBackToRestByOneToFivePerStep) {
  BarModel bars;
  ProcessRandom random(5);
  ApplyPattern(Pattern::Backspace, bars, random);
  int steps = 0;
  for (bool moving = true; moving; ++steps) {
    ASSERT_LE(steps, 80) << "bar 23 needs at most 80 steps from 38";
    BarModel before = bars;
    CalmBars(bars, random);
    moving = false;
    for (int bar = 1; bar <= kBarCount; ++bar) {
      const int drop = bars.Top(bar) - before.Top(bar);
      EXPECT_LE(bars.Top(bar), kRestTop);
      // A bar that reached rest is left out of the range check: its last step may be cut short at
      // 118, and a bar already there moves by 0.
      if (bars.Top(bar) != kRestTop) {
        EXPECT_TRUE(drop >= 1 && drop <= 5) << "bar " << bar;
      }
      moving = moving || bars.Top(bar) != kRestTop;
    }
  }
  EXPECT_GE(steps, 16) << "bar 23 sinks 80 pixels at most 5 at a time";
}

TEST(ClampBars, PullsBarsAboveTheCeilingBackToIt) {
  BarModel bars;
  // 15 is the first top left alone, and 130, below rest, stays too: clamping works at the upper
  // end only.
  const int tops[] = {-122, 14, 15, 16, 118, 130};
  const int clamped[] = {15, 15, 15, 16, 118, 130};
  for (int i = 0; i < 6; ++i) bars.SetTop(i + 1, tops[i]);
  ClampBars(bars);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bars.Top(i + 1), clamped[i]) << "from " << tops[i];
}

TEST(ClampBars, ThreeQuickBackspacesThrowBarTwentyThreeFarAboveTheCeiling) {
  BarModel bars;
  ScriptedRandom random;
  // Each Backspace lifts bar 23 by 80 and bar 1 by 2, with nothing sinking in between: 118 - 240 =
  // -122 and 118 - 6 = 112.
  for (int i = 0; i < 3; ++i) ApplyPattern(Pattern::Backspace, bars, random);
  EXPECT_EQ(bars.Top(23), -122);
  EXPECT_EQ(bars.Top(1), 112);
  ClampBars(bars);
  EXPECT_EQ(bars.Top(23), kCeilingTop);
  EXPECT_EQ(bars.Top(1), 112);
}

struct RecordingTimers final : SpectrumTimers {
  void SetCalmInterval(int ms) override { calm = ms; }
  void SetClampInterval(int ms) override { clamp = ms; }
  // -1 marks an interval that was not set, which keeps it apart from 0, the value that stops a
  // timer.
  int calm = -1, clamp = -1;
};

TEST(CheckSpectrumTimers, MinimizedStopsAndRestsNormalRestartsOtherLeavesAlone) {
  struct Case {
    WindowShowState state;
    int calm, clamp;
    bool barsAtRest;
  };
  const Case cases[] = {
      {WindowShowState::Minimized, 0, 0, true},
      {WindowShowState::Normal, 100, 200, false},
      {WindowShowState::Other, -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    BarModel bars;
    ScriptedRandom random;
    ApplyPattern(Pattern::Tab, bars, random);  // every bar in the air
    const BarModel lifted = bars;
    RecordingTimers timers;
    CheckSpectrumTimers(c.state, timers, bars);
    EXPECT_EQ(timers.calm, c.calm);
    EXPECT_EQ(timers.clamp, c.clamp);
    for (int bar = 1; bar <= kBarCount; ++bar)
      EXPECT_EQ(bars.Top(bar), c.barsAtRest ? kRestTop : lifted.Top(bar)) << "bar " << bar;
  }
}

TEST(SpectrumRest, TimersRestOnlyOnceEveryBarRestsAndWakeWithTheNextPattern) {
  BarModel bars;
  ScriptedRandom random;
  RecordingTimers timers;
  SpectrumRest rest;
  ApplyPattern(Pattern::Letter, bars, random);
  rest.AfterCalmStep(bars, timers);
  EXPECT_EQ(timers.calm, -1) << "stopped while bars are in the air";
  for (int step = 0; step < 200; ++step) CalmBars(bars, random);
  rest.AfterCalmStep(bars, timers);
  EXPECT_EQ(timers.calm, 0);
  EXPECT_EQ(timers.clamp, 0);

  ApplyPattern(Pattern::Space, bars, random);
  rest.AfterPattern(timers);
  EXPECT_EQ(timers.calm, kCalmIntervalMs);
  EXPECT_EQ(timers.clamp, kClampIntervalMs);

  // Stopped by someone else (the minimized window's check): a pattern leaves them.
  timers = RecordingTimers{};
  // The previous AfterPattern already ended the rest, so this one sets nothing and the fresh
  // recorder keeps its -1.
  rest.AfterPattern(timers);
  EXPECT_EQ(timers.calm, -1);
  for (int step = 0; step < 200; ++step) CalmBars(bars, random);
  rest.AfterCalmStep(bars, timers);
  // Forget drops the rest that AfterCalmStep has just begun, so the next pattern leaves the
  // interval at 0 instead of restarting it.
  rest.Forget();
  rest.AfterPattern(timers);
  EXPECT_EQ(timers.calm, 0) << "a forgotten rest is not ended by a pattern";
}

}  // namespace
}  // namespace lorvane
