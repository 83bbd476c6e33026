// The 23 bar labels seen as bar tops. Moves are gathered and then applied in
// one batch, so a keystroke's pattern costs a single repaint pass and the
// bars never show half a pattern. The panel paints the bars where their
// labels stand; the labels' own windows are hidden, and moving them is the
// costly part of a step (a server round trip or more for each window under
// Wine), so they follow in a batch of their own, when asked.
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
  // Moves every bar whose top changed since the last commit, and repaints
  // their spots on the panel at once.
  void Commit();
  // Some label window is not where its bar is.
  bool WindowsBehind() const { return windowsBehind_; }
  // Moves the label windows that are not where their bars are.
  void MoveWindows();

 private:
  std::array<Label*, kBarCount> bars_;
  std::array<int, kBarCount> pending_{};
  std::bitset<kBarCount> dirty_;
  std::array<int, kBarCount> windowTops_{};  // where each label's window stands
  bool windowsBehind_ = false;
};

}  // namespace lorvane
