// Steps waiting on the message loop: replaced by a newer one, chained from
// inside a step, and dropped unrun when their owner goes.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/test_support.h"
#include "toolkit/delayed_step.h"

namespace lorvane {
namespace {

using testing_support::PumpFor;
using testing_support::PumpUntil;

TEST(DelayedStep, ANewStepReplacesTheWaitingOneAndAStepMayScheduleTheNext) {
  UiTasks tasks;
  DelayedStep step(tasks);
  std::string ran;
  step.RunAfter(20, [&] { ran += "replaced "; });
  step.RunAfter(40, [&] {
    ran += "first ";
    step.RunAfter(20, [&] { ran += "second"; });
  });
  EXPECT_TRUE(step.Pending());
  EXPECT_EQ(ran, "") << "nothing runs inside RunAfter";
  EXPECT_TRUE(PumpUntil([&] { return !step.Pending(); }, 3000));
  EXPECT_EQ(ran, "first second");
  PumpFor(100);
  EXPECT_EQ(ran, "first second");
}

TEST(DelayedStep, AStepGoneOrCancelledNeverRunsAndOthersStillDo) {
  UiTasks tasks;
  bool goneRan = false;
  bool cancelledRan = false;
  bool otherRan = false;
  {
    DelayedStep gone(tasks);
    gone.RunAfter(10, [&] { goneRan = true; });
  }
  DelayedStep cancelled(tasks);
  cancelled.RunAfter(10, [&] { cancelledRan = true; });
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.Pending());
  tasks.RunAfter(30, [&] { otherRan = true; });
  EXPECT_TRUE(PumpUntil([&] { return otherRan; }, 3000));
  PumpFor(50);
  EXPECT_FALSE(goneRan);
  EXPECT_FALSE(cancelledRan);
}

}  // namespace
}  // namespace lorvane
