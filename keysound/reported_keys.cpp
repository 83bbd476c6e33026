#include "keysound/reported_keys.h"

namespace lorvane {

void ReportedKeys::Record(const KeyReport& report, std::uint32_t atMs) {
  const int vk = TableKeyOf(report);
  if (vk == 0) return;
  const int key = PhysicalKeyOf(report);
  if (report.breakCode) {
    held_[key] = false;
    return;
  }
  if (!held_[key] || atMs - lastMakeMs_[key] >= kLostBreakMs) pressed_[vk] = true;
  held_[key] = true;
  lastMakeMs_[key] = atMs;
}

short ReportedKeys::Query(int vk) {
  if (vk <= 0 || vk >= 256) return 0;
  const bool pressed = pressed_[vk];
  pressed_[vk] = false;
  return pressed ? static_cast<short>(0x8001) : 0;
}

}  // namespace lorvane
