#include "spectrum/label_bars.h"

namespace lorvane {

LabelBars::LabelBars(const std::array<Label*, kBarCount>& bars) : bars_(bars) {
  // The panel draws the bars: a pattern then repaints the panel once rather
  // than 23 windows one by one.
  for (Label* bar : bars_) bar->LetParentPaint();
}

int LabelBars::Top(int bar) const {
  const int i = bar - 1;
  return dirty_[i] ? pending_[i] : bars_[i]->Top();
}

void LabelBars::SetTop(int bar, int top) {
  const int i = bar - 1;
  pending_[i] = top;
  dirty_[i] = true;
}

void LabelBars::Commit() {
  if (dirty_.none()) return;
  // Each bar's window moves at once (a DeferWindowPos batch adds two server
  // round trips under Wine and nothing for windows that are hidden); the
  // panel paints them all later, in one pass. One invalidation for every
  // bar that moved: each is a round trip to the server under Wine, and the
  // panel repaints once either way.
  RECT spot{};
  for (int i = 0; i < kBarCount; ++i) {
    if (!dirty_[i]) continue;
    Label& bar = *bars_[i];
    if (pending_[i] != bar.Top()) bar.MoveGathered(bar.Left(), pending_[i], spot);
  }
  if (!IsRectEmpty(&spot) && bars_[0]->paintedByParent()) bars_[0]->InvalidateOnParent(spot);
  dirty_.reset();
}

}  // namespace lorvane
