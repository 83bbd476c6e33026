#include "translate/user_input_watch.h"

namespace lorvane {
namespace {

// Virtual keys, as Windows numbers them.
constexpr unsigned kShift = 0x10, kControl = 0x11, kLeftShift = 0xA0, kRightShift = 0xA1, kLeftControl = 0xA2,
                   kRightControl = 0xA3, kInsert = 0x2D, kDelete = 0x2E, kC = 'C', kX = 'X';

}  // namespace

void UserInputWatch::Key(unsigned vk, bool down, std::int64_t nowMs) {
  if (!watched_.load()) return;
  if (vk == kControl || vk == kLeftControl || vk == kRightControl) {
    ctrl_ = down;
  } else if (vk == kShift || vk == kLeftShift || vk == kRightShift) {
    shift_ = down;
  }
  if (!down) return;
  keyMs_.store(nowMs);
  anyMs_.store(nowMs);
  const bool copies = (ctrl_ && (vk == kC || vk == kInsert || vk == kX)) || (shift_ && vk == kDelete);
  if (copies) copyMs_.store(nowMs);
}

void UserInputWatch::Button(std::int64_t nowMs) {
  if (!watched_.load()) return;
  anyMs_.store(nowMs);
  copyMs_.store(nowMs);
}

void UserInputWatch::SetWatched(bool watched) {
  if (!watched) ctrl_ = shift_ = false;
  watched_.store(watched);
}

UserInput UserInputWatch::Last() const { return {watched_.load(), keyMs_.load(), anyMs_.load(), copyMs_.load()}; }

}  // namespace lorvane
