// Lets one capture run at a time. A gesture that arrives while a capture
// runs is dropped, not queued: a late Ctrl+C would go to whatever window is
// in front by then, and a second capture would save the first one's copied
// text as if it were the user's clipboard.
#pragma once
#include <atomic>

namespace lorvane {

class CaptureGate {
 public:
  // True when the caller may start a capture; it must Leave() when done.
  bool TryEnter() { return !busy_.exchange(true, std::memory_order_acquire); }
  void Leave() { busy_.store(false, std::memory_order_release); }
  bool Busy() const { return busy_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> busy_{false};
};

}  // namespace lorvane
