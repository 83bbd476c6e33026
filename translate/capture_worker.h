// The thread that runs selection captures, one at a time. The mouse hook
// only asks for a capture, which costs a lock and a signal: Windows drops a
// low-level hook that does not return at once, and starting a thread per
// gesture can take tens of milliseconds. A request that arrives while a
// capture runs is dropped, not queued: a late Ctrl+C would go to whatever
// window is in front by then, and a second capture would save the first
// one's copied text as if it were the user's clipboard.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lorvane {

class CaptureWorker {
 public:
  explicit CaptureWorker(std::function<void()> capture);
  // Waits for a capture in progress, then ends the thread.
  ~CaptureWorker();
  CaptureWorker(const CaptureWorker&) = delete;
  CaptureWorker& operator=(const CaptureWorker&) = delete;

  // Any thread, at once: true when a capture will run, false when one is
  // already asked for or running.
  bool Request();
  bool Busy() const;
  // Waits until no capture is asked for or running.
  void WaitIdle();

 private:
  void Run();

  std::function<void()> capture_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool requested_ = false;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the members above are ready
};

}  // namespace lorvane
