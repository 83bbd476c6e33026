// The snow on a thread of its own, so that no step (300 screen reads, far
// longer than 10 ms on a real screen) holds up the user-interface thread.
// The thread alone owns the flakes, the screen and its random source while it
// runs; the wind changes between steps, never inside one.
#pragma once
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

  explicit SnowRunner(ScreenFactory makeScreen) : makeScreen_(std::move(makeScreen)) {}
  ~SnowRunner() { Stop(); }
  SnowRunner(const SnowRunner&) = delete;
  SnowRunner& operator=(const SnowRunner&) = delete;

  // Starts the thread unless it runs already.
  void Start();
  // Signals the thread and waits for its step in progress to end; on return
  // nothing more is painted and the screen has been released.
  void Stop();
  bool Running() const { return thread_.running(); }

 private:
  void Run();
  // False as soon as a stop is requested.
  bool WaitUntil(std::chrono::steady_clock::time_point due);

  ScreenFactory makeScreen_;
  SnowField field_;  // kept between runs, replaced at each start
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;
  JoinableThread thread_;  // last: joined before the rest goes
};

}  // namespace lorvane
