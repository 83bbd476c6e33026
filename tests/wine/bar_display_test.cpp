// The spectrum on the real bar labels: a key's pattern reaches the bars only
// through the user-interface thread's queue, the timers sink and clamp them,
// and minimizing the window puts them to rest.
#include <gtest/gtest.h>

#include "tests/wine/test_support.h"
#include "toolkit/random.h"

namespace lorvane {
namespace {

using testing_support::PumpFor;
using testing_support::PumpPending;
using testing_support::StartedGadget;

// Queued patterns are applied by a timer about a frame later.
void LetQueuedPatternsApply() { PumpFor(80); }

// Where a bar label really is on its panel.
int BarTop(Label& bar) {
  RECT rect;
  GetWindowRect(bar.Handle(), &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(GetParent(bar.Handle()), &corner);
  return corner.y;
}

class SpectrumDisplayTest : public ::testing::Test {
 protected:
  // The sinking and clamping timers stay off unless a test runs them, so the
  // bars hold exactly what the patterns made of them.
  void SetUp() override {
    started_.ui().平静时钟.SetInterval(0);
    started_.ui().超出时钟.SetInterval(0);
  }
  Label& Bar(int k) { return *started_.ui().spectrumBars[k - 1]; }
  SpectrumDisplay& spectrum() { return started_.parts().spectrum; }
  StartedGadget started_;
};

TEST_F(SpectrumDisplayTest, PatternIsQueuedThenAppliedToTheRealBars) {
  spectrum().Start(Pattern::Backspace);
  EXPECT_EQ(BarTop(Bar(23)), 118) << "the key tick must not wait for the pattern";
  LetQueuedPatternsApply();
  EXPECT_EQ(BarTop(Bar(1)), 116);
  EXPECT_EQ(BarTop(Bar(23)), 38);
  EXPECT_EQ(Bar(23).Top(), 38);
}

TEST_F(SpectrumDisplayTest, QueuedPatternsApplyInOrderAndClampPullsThemDown) {
  for (int i = 0; i < 3; ++i) spectrum().Start(Pattern::Backspace);
  LetQueuedPatternsApply();
  EXPECT_EQ(BarTop(Bar(23)), 118 - 3 * 80);
  spectrum().ClampStep();
  EXPECT_EQ(BarTop(Bar(23)), 15);
}

TEST_F(SpectrumDisplayTest, SinkingBringsEveryBarBackToRest) {
  spectrum().Start(Pattern::Tab);
  LetQueuedPatternsApply();
  ASSERT_EQ(BarTop(Bar(9)), 108);
  for (int step = 0; step < 200; ++step) spectrum().CalmStep();
  for (int k = 1; k <= 23; ++k) EXPECT_EQ(BarTop(Bar(k)), 118) << "bar " << k;
}

TEST_F(SpectrumDisplayTest, AStepWhileAPatternWaitsMovesTheBarsWithThePatternAndIsNotLost) {
  spectrum().Start(Pattern::Tab);
  LetQueuedPatternsApply();
  const int tabTop = BarTop(Bar(23));
  ASSERT_EQ(tabTop, 118 - 75);
  spectrum().Start(Pattern::Backspace);
  spectrum().CalmStep();
  spectrum().ClampStep();
  EXPECT_EQ(BarTop(Bar(23)), tabTop) << "moved before the waiting pattern";
  LetQueuedPatternsApply();
  // Sunk by 1 to 5, then lifted by 80.
  EXPECT_GE(BarTop(Bar(23)), tabTop + 1 - 80);
  EXPECT_LE(BarTop(Bar(23)), tabTop + 5 - 80);
  EXPECT_EQ(Bar(23).Top(), BarTop(Bar(23)));
}

TEST_F(SpectrumDisplayTest, MinimizedWindowRestsTheBarsAndStopsTheirTimers) {
  spectrum().Start(Pattern::Enter);
  LetQueuedPatternsApply();
  ShowWindow(started_.handle(), SW_MINIMIZE);
  EXPECT_FALSE(spectrum().Active());
  spectrum().CheckTimers();
  for (int k = 1; k <= 23; ++k) EXPECT_EQ(BarTop(Bar(k)), 118) << "bar " << k;
  EXPECT_EQ(started_.ui().平静时钟.Interval(), 0);
  EXPECT_EQ(started_.ui().超出时钟.Interval(), 0);

  ShowWindow(started_.handle(), SW_RESTORE);
  spectrum().CheckTimers();
  EXPECT_EQ(started_.ui().平静时钟.Interval(), 100);
  EXPECT_EQ(started_.ui().超出时钟.Interval(), 200);
  EXPECT_TRUE(spectrum().Active());
}

TEST_F(SpectrumDisplayTest, UncheckedBoxSwitchesTheSpectrumOff) {
  EXPECT_TRUE(spectrum().Active());
  started_.ui().选择框2.SetChecked(false);
  EXPECT_FALSE(spectrum().Active());
}

TEST_F(SpectrumDisplayTest, TimersDriveTheirHandlers) {
  spectrum().Start(Pattern::Backspace);
  spectrum().Start(Pattern::Backspace);
  LetQueuedPatternsApply();
  ASSERT_LT(BarTop(Bar(23)), 15);
  started_.ui().平静时钟.SetInterval(100);
  started_.ui().超出时钟.SetInterval(200);
  // Real timer messages: the clamp (200 ms) and the sinking (100 ms) run.
  PumpFor(450);
  EXPECT_GE(BarTop(Bar(23)), 15);
  EXPECT_GT(BarTop(Bar(1)), 114);
}

}  // namespace
}  // namespace lorvane
