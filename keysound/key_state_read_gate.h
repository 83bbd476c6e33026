// Lets the key poll skip its key-state reads on ticks where no input can
// have happened since the last read. A key's fresh-press bit is only ever
// set by input, and input moves the system's last-input time; so when that
// time has not moved, a full read could find nothing new. Every read that
// happens finds exactly what it would have found without the gate.
#pragma once
#include <cstdint>

namespace lorvane {

// Millisecond clocks on the same time base (GetLastInputInfo, GetTickCount).
struct InputClock {
  virtual ~InputClock() = default;
  virtual std::uint32_t LastInputMs() = 0;
  virtual std::uint32_t NowMs() = 0;
};

class KeyStateReadGate {
 public:
  // A full read at least this often, whatever the input clock says.
  static constexpr std::uint32_t kSafetyReadMs = 250;
  // Reads go on at every tick this long after any input: key states may show
  // a press later than the input clock does (Wine answers key-state reads
  // from a cache up to 50 ms old), and a read that comes too early must not
  // be the only one.
  static constexpr std::uint32_t kReadAfterInputMs = 100;

  explicit KeyStateReadGate(InputClock& clock) : clock_(clock) {}

  // True when this tick must read the keys; the read then counts as done now.
  bool ShouldRead() {
    const std::uint32_t lastInput = clock_.LastInputMs();
    const std::uint32_t now = clock_.NowMs();
    // Input stamped in the millisecond of the last read (or later) may have
    // come after it. Differences, not values, survive the 49.7-day wrap.
    const bool inputSinceRead =
        lastInput != seenInput_ || static_cast<std::int32_t>(lastInput - readAt_) >= 0 ||
        static_cast<std::int32_t>(now - lastInput) < static_cast<std::int32_t>(kReadAfterInputMs);
    if (!everRead_ || inputSinceRead || now - readAt_ >= kSafetyReadMs) {
      everRead_ = true;
      seenInput_ = lastInput;
      readAt_ = now;
      return true;
    }
    return false;
  }

 private:
  InputClock& clock_;
  bool everRead_ = false;
  std::uint32_t seenInput_ = 0;
  std::uint32_t readAt_ = 0;
};

}  // namespace lorvane
