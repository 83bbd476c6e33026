// A worker thread that is waited for when its owner goes, so no worker
// outlives what it works on.
#pragma once
#include <thread>
#include <utility>

namespace lorvane {

class JoinableThread {
 public:
  JoinableThread() = default;
  // Explicit, and a copy through it does not compile (std::thread has none).
  template <typename Work>
  explicit JoinableThread(Work&& work)  // NOLINT(bugprone-forwarding-reference-overload)
      : thread_(std::forward<Work>(work)) {}
  JoinableThread(JoinableThread&&) noexcept = default;
  JoinableThread& operator=(JoinableThread&& other) noexcept {
    Join();
    thread_ = std::move(other.thread_);
    return *this;
  }
  ~JoinableThread() { Join(); }

  bool running() const { return thread_.joinable(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace lorvane
