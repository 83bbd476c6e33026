// Key states as the system reports them to any program that polls.
#pragma once
#include "keysound/key_detector.h"
#include "keysound/key_state_read_gate.h"

namespace lorvane {

class AsyncKeyStates final : public KeyStateSource {
 public:
  short Query(int vk) override;
};

// The system's last-input time and tick count.
class SystemInputClock final : public InputClock {
 public:
  std::uint32_t LastInputMs() override;
  std::uint32_t NowMs() override;
};

}  // namespace lorvane
