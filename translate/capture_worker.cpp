/*
 * Runs a supplied function on one long-lived thread, which sleeps on a condition variable until a
 * request or the destructor wakes it. A mutex guards the three state flags that callers and the
 * thread share.
 */
#include "translate/capture_worker.h"

namespace lorvane {

CaptureWorker::CaptureWorker(std::function<void()> capture)
    : capture_(std::move(capture)), thread_([this] { Run(); }) {}

CaptureWorker::~CaptureWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool CaptureWorker::Request() {
  {
    std::lock_guard lock(mutex_);
    if (requested_ || running_ || stopping_) return false;
    requested_ = true;
  }
  changed_.notify_all();
  return true;
}

bool CaptureWorker::Busy() const {
  std::lock_guard lock(mutex_);
  return requested_ || running_;
}

void CaptureWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !requested_ && !running_; });
}

void CaptureWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    // Both flags change under one lock, so Busy and WaitIdle never see a gap between request and
    // run.
    requested_ = false;
    running_ = true;
    // Unlocked during the capture, so that Request can refuse at once instead of blocking.
    lock.unlock();
    capture_();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace lorvane
