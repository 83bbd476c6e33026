// The 23 bar labels seen as bar tops. Tops are gathered and then committed
// together, so a keystroke's pattern costs a single repaint pass and the
// bars never show half a pattern.
#pragma once
#include <array>
#include <bitset>

#include "spectrum/bar_patterns.h"
#include "toolkit/label.h"

namespace lorvane {

class LabelBars final : public BarTops {
 public:
  explicit LabelBars(const std::array<Label*, kBarCount>& bars);
  int Top(int bar) const override;
  void SetTop(int bar, int top) override;
  // Moves every bar whose top changed since the last commit.
  void Commit();

 private:
  std::array<Label*, kBarCount> bars_;
  std::array<int, kBarCount> pending_{};
  std::bitset<kBarCount> dirty_;
};

}  // namespace lorvane
