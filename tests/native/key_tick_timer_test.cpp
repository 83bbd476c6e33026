// The key tick's pace: where reports give the keys, its timer runs only
// while a report waits for a tick; the mute switch's intervals hold as
// before; a polled tick never rests.
#include "keysound/key_tick_timer.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "keysound/sound_choices.h"

namespace lorvane {
namespace {

// A timer as SetTimer keeps it; counts the restarts, each of which puts the
// next tick a whole interval away.
class RecordingTimer final : public IntervalTimer {
 public:
  explicit RecordingTimer(int ms) : interval_(ms) {}
  void SetInterval(int ms) override {
    interval_ = ms;
    ++sets;
  }
  int Interval() const override { return interval_; }
  int sets = 0;

 private:
  int interval_;
};

enum class Step { Rest, Wait, Tick, Mute, Unmute };

struct Expect {
  Step step;
  int timerMs;  // the timer after the step (0: stopped)
  int pollMs;   // the tick's own interval, as the mute switch sees it
};

void Apply(KeyTickTimer& pace, Step step) {
  switch (step) {
    case Step::Rest: pace.RestBetweenReports(); break;
    case Step::Wait: pace.WaitForTick(); break;
    case Step::Tick: pace.AfterTick(); break;
    case Step::Mute: pace.SetInterval(kMutedPollMs); break;
    case Step::Unmute: pace.SetInterval(kUnmutedPollMs); break;
  }
}

TEST(KeyTickTimer, TheTimerRunsOnlyWhileAReportWaitsAndKeepsTheMuteSwitchsIntervals) {
  using S = Step;
  struct Case {
    const char* what;
    std::initializer_list<Expect> steps;
  };
  const Case cases[] = {
      {"reports: stopped between keys, at its interval while one waits",
       {{S::Rest, 0, 10}, {S::Wait, 10, 10}, {S::Tick, 0, 10}, {S::Tick, 0, 10}, {S::Wait, 10, 10}}},
      {"muted while resting: a waiting report starts nothing; unmuted, it ticks at 50 ms",
       {{S::Rest, 0, 10}, {S::Mute, 0, 0}, {S::Wait, 0, 0}, {S::Unmute, 0, 50}, {S::Wait, 50, 50}, {S::Tick, 0, 50}}},
      {"muted while a report waits: stopped at once",
       {{S::Rest, 0, 10}, {S::Wait, 10, 10}, {S::Mute, 0, 0}, {S::Tick, 0, 0}, {S::Unmute, 0, 50}}},
      {"polled: the mute switch's intervals, never resting",
       {{S::Tick, 10, 10},
        {S::Wait, 10, 10},
        {S::Mute, 0, 0},
        {S::Tick, 0, 0},
        {S::Unmute, 50, 50},
        {S::Tick, 50, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingTimer timer(kStartupPollMs);
    KeyTickTimer pace(timer);
    int step = 0;
    for (const Expect& e : c.steps) {
      Apply(pace, e.step);
      EXPECT_EQ(timer.Interval(), e.timerMs) << "step " << step;
      EXPECT_EQ(pace.Interval(), e.pollMs) << "step " << step;
      ++step;
    }
  }
}

// Reports keep coming while one waits (fast typing, a held key's repeats):
// a restart at each would keep pushing the waiting tick away.
TEST(KeyTickTimer, MoreReportsDoNotRestartAWaitingTimer) {
  RecordingTimer timer(kStartupPollMs);
  KeyTickTimer pace(timer);
  pace.RestBetweenReports();
  pace.WaitForTick();
  const int sets = timer.sets;
  for (int i = 0; i < 5; ++i) pace.WaitForTick();
  EXPECT_EQ(timer.sets, sets);
  EXPECT_EQ(timer.Interval(), kStartupPollMs);
}

}  // namespace
}  // namespace lorvane
