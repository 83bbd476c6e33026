// The slide switch in the bottom bar: a knob that slides one pixel per tick
// between its left end (unpinned) and its right end (pinned, the window
// stays in view and opaque). A click reverses the slide, even halfway.
#pragma once
#include <optional>

namespace lorvane {

enum class SwitchEnd { Unpinned, Pinned };

class SlideSwitch {
 public:
  static constexpr int kUnpinnedX = 63;
  static constexpr int kPinnedX = 93;
  static constexpr int kStartX = 64;  // the design's knob, one pixel right of the left end
  static constexpr int kTickMs = 15;

  // Reverses the direction; the slide timer then ticks every kTickMs.
  void Toggle() { direction_ = direction_ == -1 ? +1 : -1; }

  // One pixel further; the end reached by this step, if any (the slide timer
  // stops there).
  std::optional<SwitchEnd> Tick() {
    knobX_ += direction_;
    if (knobX_ == kUnpinnedX) return SwitchEnd::Unpinned;
    if (knobX_ == kPinnedX) return SwitchEnd::Pinned;
    return std::nullopt;
  }

  int knobX() const { return knobX_; }
  int direction() const { return direction_; }

 private:
  int knobX_ = kStartX;
  int direction_ = +1;
};

}  // namespace lorvane
