// Key states as the system reports them to any program that polls.
#pragma once
#include "keysound/key_detector.h"

namespace lorvane {

class AsyncKeyStates final : public KeyStateSource {
 public:
  short Query(int vk) override;
};

}  // namespace lorvane
