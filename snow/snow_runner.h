// The snow on a thread of its own, so that no step (300 screen reads, far
// longer than 10 ms on a real screen) holds up the user-interface thread.
// The thread alone owns the flakes, the screen and its random source while it
// runs; the wind changes between steps, never inside one.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "snow/snow_field.h"
#include "snow/snow_screen.h"
#include "toolkit/joinable_thread.h"

namespace lorvane {

class SnowRunner {
 public:
  // Called on the snow thread at each start; the screen is released there
  // when the snow stops.
  using ScreenFactory = std::function<std::unique_ptr<SnowScreen>()>;

  // afterStop runs on the snow thread once a run has released its screen
  // (the wipe belongs there: after the last pixel is out).
  explicit SnowRunner(ScreenFactory makeScreen, std::function<void()> afterStop = {})
      : makeScreen_(std::move(makeScreen)), afterStop_(std::move(afterStop)) {}
  ~SnowRunner() { StopAndWait(); }
  SnowRunner(const SnowRunner&) = delete;
  SnowRunner& operator=(const SnowRunner&) = delete;

  // Starts the thread unless it runs already. A run still ending after
  // RequestStop is waited for first (at most the rest of its step).
  void Start();
  // Signals the thread and returns at once: the step in progress ends, the
  // screen is released and afterStop runs, all on the snow thread.
  void RequestStop();
  // Signals the thread and waits for its step in progress to end; on return
  // nothing more is painted, the screen has been released and afterStop has run.
  void StopAndWait();
  // Any thread, at once: a key went down now; the steps give way to it (see
  // SnowSchedule::KeyWentDown). A step in progress ends as it would.
  void KeyWentDown();
  // Snowing: started and no stop asked for.
  bool Running() const {
    std::lock_guard lock(mutex_);
    return thread_.running() && !stopRequested_;
  }

 private:
  void Run();
  // False as soon as a stop is requested.
  bool WaitUntil(std::chrono::steady_clock::time_point due);

  ScreenFactory makeScreen_;
  std::function<void()> afterStop_;
  SnowField field_;  // kept between runs, replaced at each start
  // The latest key-down on the steady clock, 0 before any; read by the snow thread.
  std::atomic<std::chrono::steady_clock::rep> lastKeyDown_{0};
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;
  JoinableThread thread_;  // last: joined before the rest goes
};

}  // namespace lorvane
