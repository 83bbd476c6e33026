#pragma once

#include <array>

#include "toolkit/random.h"

namespace lorvane {

// Bars are numbered 1..kBarCount; a bar's level is its top (smaller = higher).
constexpr int kBarCount = 23;
constexpr int kRestTop = 118;
constexpr int kCeilingTop = 15;

enum class Pattern { Space, Enter, Backspace, Tab, Letter };

struct BarTops {
  virtual ~BarTops() = default;
  virtual int Top(int bar) const = 0;
  virtual void SetTop(int bar, int top) = 0;
};

// Plain bar tops, all at rest to begin with.
class BarModel final : public BarTops {
 public:
  BarModel() { Reset(); }
  int Top(int bar) const override { return tops_[bar - 1]; }
  void SetTop(int bar, int top) override { tops_[bar - 1] = top; }
  void Reset() { tops_.fill(kRestTop); }

 private:
  std::array<int, kBarCount> tops_{};
};

// Throws the bars of one keystroke upward. Each touched bar, in the pattern's
// order: draw its amount, read a top, write that top minus the amount. No
// bounds: a bar may go above the ceiling until ClampBars.
void ApplyPattern(Pattern pattern, BarTops& bars, RandomSource& random);

// The bars on the screen, where a keystroke's pattern goes.
struct PatternBars {
  virtual ~PatternBars() = default;
  // The spectrum is switched on and its window is not minimized.
  virtual bool Active() const = 0;
  // Starts the pattern and returns without waiting for it.
  virtual void Start(Pattern pattern) = 0;
};

}  // namespace lorvane
