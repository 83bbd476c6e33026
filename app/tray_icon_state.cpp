#include "app/tray_icon_state.h"

#include <array>

namespace lorvane {

namespace {

using E = TrayIconEvent;
using S = TrayIconState;

struct Row {
  TrayIconState from;
  TrayIconEvent event;
  TrayIconMove move;
};

constexpr std::optional<int> kDrop = 0;
constexpr std::optional<int> kKeep = std::nullopt;

// Every move that changes something; any other event leaves the state and
// the retry step as they are.
constexpr std::array kMoves{
    Row{S::NotTried, E::Added, {S::Shown, false, kKeep}},
    Row{S::NotTried, E::AddFailed, {S::Retrying, false, kTrayRetryMs}},

    // Each tick tries once and waits for the next; a failed try changes nothing.
    Row{S::Retrying, E::RetryTick, {S::Retrying, true, kTrayRetryMs}},
    Row{S::Retrying, E::Added, {S::Shown, false, kDrop}},
    Row{S::Retrying, E::RetriesUsedUp, {S::Waiting, false, kDrop}},
    // The shell's announcement does not wait for the tick.
    Row{S::Retrying, E::TaskbarCreated, {S::Retrying, true, kKeep}},

    Row{S::Waiting, E::TaskbarCreated, {S::Waiting, true, kKeep}},
    Row{S::Waiting, E::Added, {S::Shown, false, kKeep}},

    // A restarted shell lost the icon (or still shows it: the add counts
    // it as added); a shell not ready yet starts the retries again.
    Row{S::Shown, E::TaskbarCreated, {S::Shown, true, kKeep}},
    Row{S::Shown, E::AddFailed, {S::Retrying, false, kTrayRetryMs}},

    Row{S::NotTried, E::Removed, {S::Removed, false, kKeep}},
    Row{S::Retrying, E::Removed, {S::Removed, false, kDrop}},
    Row{S::Waiting, E::Removed, {S::Removed, false, kKeep}},
    Row{S::Shown, E::Removed, {S::Removed, false, kKeep}},
};

}  // namespace

TrayIconMove MoveTrayIcon(TrayIconState from, TrayIconEvent event) {
  for (const Row& row : kMoves)
    if (row.from == from && row.event == event) return row.move;
  return {from, false, kKeep};
}

TrayIconMove TrayIconTracker::Feed(TrayIconEvent event) {
  if (event == E::RetryTick && state_ == S::Retrying && ++ticks_ > kTrayRetryTries) event = E::RetriesUsedUp;
  const TrayIconMove move = MoveTrayIcon(state_, event);
  if (move.next == S::Retrying && state_ != S::Retrying) ticks_ = 0;
  state_ = move.next;
  return move;
}

}  // namespace lorvane
