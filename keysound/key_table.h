#pragma once

#include <array>

namespace lorvane {

// A virtual-key code and the name the key tick reports for it (GBK text).
struct KeyName {
  int vk;
  const char* name;
};

inline constexpr int kKeyCount = 65;

// The keys in the order they are tested: the first fresh press in this order wins.
extern const std::array<KeyName, kKeyCount> kKeyTestOrder;
// The same keys in the order their states are read, all before any is tested.
extern const std::array<int, kKeyCount> kKeyQueryOrder;

// Whether a virtual-key code is one of the table's keys.
bool InKeyTable(int vk);

}  // namespace lorvane
