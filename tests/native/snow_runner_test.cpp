#include "snow/snow_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "fakes.h"
#include "snow/snow_schedule.h"

namespace lorvane {
namespace {

using namespace std::chrono_literals;
using Clock = SnowSchedule::Clock;

// A short step keeps to the beat of its due time, not of its start: the one due at 90 starts at
// 95, so the next beat is 100, and as it ends at 104 the next is due then. A step longer than 10
// ms rests for its own length, 45 + 35 = 80.
TEST(SnowSchedule, ALongStepRestsAsLongAsItTookWithoutCatchingUp) {
  const Clock::time_point t0{};
  SnowSchedule schedule(t0);
  EXPECT_FALSE(schedule.StepDue(t0 + 9ms));
  EXPECT_TRUE(schedule.StepDue(t0 + 10ms));
  schedule.StepDone(t0 + 10ms, t0 + 45ms);  // a 35 ms step
  EXPECT_EQ(schedule.NextDue(), t0 + 80ms) << "starts late, after a rest as long as the step";
  schedule.StepDone(t0 + 80ms, t0 + 82ms);
  EXPECT_EQ(schedule.NextDue(), t0 + 90ms) << "then back to a 10 ms beat";
  schedule.StepDone(t0 + 95ms, t0 + 104ms);  // started late, but short
  EXPECT_EQ(schedule.NextDue(), t0 + 104ms) << "a short step that ends past its beat is followed at once";
  schedule.StepDone(t0 + 104ms, t0 + 114ms);  // exactly one interval: no rest
  EXPECT_EQ(schedule.NextDue(), t0 + 114ms);

  EXPECT_FALSE(schedule.WindDue(t0 + 1999ms));
  EXPECT_TRUE(schedule.WindDue(t0 + 2000ms));
  schedule.WindDone(t0 + 2000ms);
  EXPECT_FALSE(schedule.WindDue(t0 + 3999ms));
  EXPECT_TRUE(schedule.WindDue(t0 + 4000ms));
}

// A key holds the steps for 30 ms, and the later of hold and beat wins: the key at 60 moves the
// step from 85 to 90. The step ending at 562 is long past its beat, so the next is due at once,
// and the one after it 10 ms later.
TEST(SnowSchedule, AKeyDownHoldsTheNextStepAndTypingSlowsTheSteps) {
  const Clock::time_point t0{};
  SnowSchedule schedule(t0);
  schedule.KeyWentDown(t0 + 5ms);
  EXPECT_FALSE(schedule.StepDue(t0 + 34ms)) << "a step due at 10 ms waits until 30 ms after the key";
  EXPECT_TRUE(schedule.StepDue(t0 + 35ms));
  schedule.StepDone(t0 + 35ms, t0 + 37ms);
  EXPECT_EQ(schedule.NextDue(), t0 + 85ms) << "while typing goes on, steps come 50 ms apart";
  schedule.KeyWentDown(t0 + 60ms);  // a key before that step: it waits for this key's hold
  EXPECT_EQ(schedule.NextDue(), t0 + 90ms);
  schedule.StepDone(t0 + 90ms, t0 + 92ms);
  EXPECT_EQ(schedule.NextDue(), t0 + 140ms);
  schedule.StepDone(t0 + 560ms, t0 + 562ms);  // 500 ms after the last key: typing is over
  schedule.StepDone(t0 + 562ms, t0 + 564ms);
  EXPECT_EQ(schedule.NextDue(), t0 + 572ms) << "back to the 10 ms beat";
  schedule.StepDone(t0 + 572ms, t0 + 612ms);  // a long step still rests as long as it took
  EXPECT_EQ(schedule.NextDue(), t0 + 652ms);
  schedule.KeyWentDown(t0 + 1900ms);
  EXPECT_TRUE(schedule.WindDue(t0 + 2000ms)) << "the wind keeps its beat";
}

// A screen lent to the snow thread for one run; counts the screens alive at
// once and the writes made through them.
struct SharedScreen {
  std::atomic<int> alive{0}, mostAlive{0}, writes{0};
};

class LentScreen final : public SnowScreen {
 public:
  explicit LentScreen(SharedScreen& shared) : shared_(shared) {
    const int now = ++shared_.alive;
    int most = shared_.mostAlive.load();
    // A failed exchange reloads most, so the loop ends once the recorded maximum is at least now.
    // A separate load and store could overwrite a higher count from another thread.
    while (now > most && !shared_.mostAlive.compare_exchange_weak(most, now)) {
    }
  }
  ~LentScreen() override { --shared_.alive; }
  int Width() const override { return 64; }
  int Height() const override { return 48; }
  ColorRef GetPixel(int x, int y) override { return screen_.GetPixel(x, y); }
  void SetPixel(int x, int y, ColorRef color) override {
    ++shared_.writes;
    screen_.SetPixel(x, y, color);
  }

 private:
  SharedScreen& shared_;
  fakes::MemoryScreen screen_{64, 48, 0};
};

class SnowThread : public testing::Test {
 protected:
  // The assertion leaves only this helper, so the calling test goes on after a failure. The
  // deadline keeps a runner that never paints from hanging the test.
  void WaitForWrites() {
    const auto deadline = Clock::now() + 10s;
    while (shared.writes.load() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_GT(shared.writes.load(), 0) << "the snow never painted";
  }
  // Declared before the runner so that it is destroyed after it; the lent screens hold a reference
  // to it.
  SharedScreen shared;
  SnowRunner runner{[this] { return std::make_unique<LentScreen>(shared); }};
};

TEST_F(SnowThread, StopWaitsForTheStepAndReleasesTheScreenBeforeReturning) {
  runner.Start();
  WaitForWrites();
  runner.StopAndWait();
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(shared.alive.load(), 0) << "screen still held after the stop";
  const int writes = shared.writes.load();
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(shared.writes.load(), writes) << "painted after the stop";
}

TEST_F(SnowThread, KeysFromAnotherThreadNeverStopTheSnowOrItsStop) {
  runner.Start();
  WaitForWrites();
  std::thread keys([this] {
    for (int i = 0; i < 20; ++i) {
      runner.KeyWentDown();
      std::this_thread::sleep_for(5ms);
    }
  });
  keys.join();
  const int writes = shared.writes.load();
  const auto deadline = Clock::now() + 10s;
  while (shared.writes.load() == writes && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_GT(shared.writes.load(), writes) << "the snow stayed held after the keys";
  runner.StopAndWait();
  EXPECT_EQ(shared.alive.load(), 0);
}

TEST_F(SnowThread, AQuickOffOnNeverRunsTwoSnowThreads) {
  for (int round = 0; round < 5; ++round) {
    runner.Start();
    runner.Start();
    runner.StopAndWait();
    runner.StopAndWait();
    runner.Start();
  }
  WaitForWrites();
  runner.StopAndWait();
  EXPECT_EQ(shared.mostAlive.load(), 1);
  EXPECT_EQ(shared.alive.load(), 0);
}

// A screen whose writes can be held, as a slow display holds a step.
class HeldScreen final : public SnowScreen {
 public:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false, held = false, released = false;
    std::atomic<int> alive{0};
  };
  explicit HeldScreen(Gate& gate) : gate_(gate) { ++gate_.alive; }
  ~HeldScreen() override { --gate_.alive; }
  int Width() const override { return 64; }
  int Height() const override { return 48; }
  ColorRef GetPixel(int x, int y) override { return screen_.GetPixel(x, y); }
  void SetPixel(int x, int y, ColorRef color) override {
    std::unique_lock lock(gate_.mutex);
    // The wait gives up the mutex, which lets the test set released. That flag stays set, so
    // writes in a later run pass straight through.
    if (gate_.hold && !gate_.released) {
      gate_.held = true;
      gate_.changed.notify_all();
      gate_.changed.wait(lock, [this] { return gate_.released; });
    }
    screen_.SetPixel(x, y, color);
  }

 private:
  Gate& gate_;
  fakes::MemoryScreen screen_{64, 48, 0};
};

TEST(SnowStop, AskingReturnsAtOnceAndTheWipeFollowsTheLastStepOnTheSnowThread) {
  HeldScreen::Gate gate;
  std::atomic<int> wipes{0}, aliveAtWipe{-1};
  std::thread::id wipedOn;
  SnowRunner runner([&] { return std::make_unique<HeldScreen>(gate); },
                    [&] {
                      aliveAtWipe = gate.alive.load();
                      wipedOn = std::this_thread::get_id();
                      ++wipes;
                    });
  {
    std::lock_guard lock(gate.mutex);
    gate.hold = true;
  }
  runner.Start();
  {
    std::unique_lock lock(gate.mutex);
    ASSERT_TRUE(gate.changed.wait_for(lock, 10s, [&] { return gate.held; })) << "no step began";
  }
  const auto asked = Clock::now();
  runner.RequestStop();
  EXPECT_LT(Clock::now() - asked, 5ms) << "the stop waited for the step";
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(wipes.load(), 0) << "wiped before the step in progress ended";
  {
    std::lock_guard lock(gate.mutex);
    gate.released = true;
  }
  gate.changed.notify_all();
  runner.StopAndWait();
  EXPECT_EQ(wipes.load(), 1);
  EXPECT_EQ(aliveAtWipe.load(), 0) << "the screen was still held at the wipe";
  EXPECT_NE(wipedOn, std::this_thread::get_id());

  runner.Start();  // a new run after an asked-for stop
  EXPECT_TRUE(runner.Running());
  runner.StopAndWait();
  EXPECT_EQ(wipes.load(), 2);
}

}  // namespace
}  // namespace lorvane
