/*
 * Runs the snow loop on its own thread, sleeping until the schedule's next due time and then
 * handling key-downs, wind and steps in that order. Stop requests use a mutex-guarded flag and a
 * condition variable, so they cut a sleep short. Key-downs pass through an atomic read only after
 * a wake.
 */
#include "snow/snow_runner.h"

#include "snow/snow_schedule.h"
#include "toolkit/random.h"

namespace lorvane {

void SnowRunner::Start() {
  {
    std::lock_guard lock(mutex_);
    if (thread_.running() && !stopRequested_) return;
  }
  // Joined without the lock, because the ending run needs mutex_ in WaitUntil to see the stop.
  thread_.Join();
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
  }
  thread_ = JoinableThread([this] { Run(); });
}

void SnowRunner::RequestStop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
}

void SnowRunner::StopAndWait() {
  RequestStop();
  thread_.Join();
}

void SnowRunner::KeyWentDown() {
  lastKeyDown_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

bool SnowRunner::WaitUntil(std::chrono::steady_clock::time_point due) {
  std::unique_lock lock(mutex_);
  // The predicate is checked before sleeping too, so a stop requested during a step is not missed.
  return !wake_.wait_until(lock, due, [this] { return stopRequested_; });
}

void SnowRunner::Run() {
  // The process's shared generator is drawn on by other threads; the snow has
  // one of its own.
  ProcessRandom random(ClockSeed());
  std::unique_ptr<SnowScreen> screen = makeScreen_();
  field_.StartSnow(*screen, random);
  SnowSchedule schedule(SnowSchedule::Clock::now());
  auto keySeen = lastKeyDown_.load(std::memory_order_relaxed);
  while (WaitUntil(schedule.NextDue())) {
    const auto now = SnowSchedule::Clock::now();
    if (const auto key = lastKeyDown_.load(std::memory_order_relaxed); key != keySeen) {
      schedule.KeyWentDown(SnowSchedule::Clock::time_point(SnowSchedule::Clock::duration(key)));
      keySeen = key;
    }
    if (schedule.WindDue(now)) {
      field_.ChangeSnowWind();
      schedule.WindDone(now);
    }
    // May be false after a key: with a step due at 10 ms and a key at 5, the wake at 10 moves it
    // to 35.
    if (schedule.StepDue(now)) {
      field_.StepAllFlakes();
      schedule.StepDone(now, SnowSchedule::Clock::now());
    }
  }
  screen.reset();
  if (afterStop_) afterStop_();
}

}  // namespace lorvane
