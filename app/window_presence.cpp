#include "app/window_presence.h"

#include <array>

namespace lorvane {

namespace {

using E = PresenceEvent;
using P = Presence;

struct Row {
  Presence from;
  PresenceEvent event;
  PresenceMove move;
};

constexpr std::optional<int> kStop = 0;
constexpr std::optional<int> kKeep = std::nullopt;

// Every move that changes something; any other event leaves the state and
// the timer as they are (a tick that was already queued, say).
constexpr std::array kMoves{
    Row{P::Waiting, E::HideTick, {P::Watching, kAutoHideTickMs, true}},
    Row{P::Watching, E::HideTick, {P::Watching, kKeep, true}},
    // The hold is over; the first check comes a tick later.
    Row{P::Held, E::HideTick, {P::Watching, kAutoHideTickMs, false}},

    Row{P::Waiting, E::Pinned, {P::Pinned, kStop, false}},
    Row{P::Watching, E::Pinned, {P::Pinned, kStop, false}},
    Row{P::Held, E::Pinned, {P::Pinned, kStop, false}},
    Row{P::InTray, E::Pinned, {P::Pinned, kStop, false}},
    // The knob reaching its unpinned end, pinned before or not (the design's
    // knob starts one pixel off that end), waits before the first check.
    Row{P::Waiting, E::Unpinned, {P::Waiting, kAutoHideAfterUnpinMs, false}},
    Row{P::Watching, E::Unpinned, {P::Waiting, kAutoHideAfterUnpinMs, false}},
    Row{P::Held, E::Unpinned, {P::Waiting, kAutoHideAfterUnpinMs, false}},
    Row{P::Pinned, E::Unpinned, {P::Waiting, kAutoHideAfterUnpinMs, false}},

    Row{P::Waiting, E::ClosedToTray, {P::InTray, kStop, false}},
    Row{P::Watching, E::ClosedToTray, {P::InTray, kStop, false}},
    Row{P::Held, E::ClosedToTray, {P::InTray, kStop, false}},
    // A pinned window stays pinned in the tray and comes back pinned.

    Row{P::Waiting, E::RestoredFromTray, {P::Held, kTrayHoldMs, false}},
    Row{P::Watching, E::RestoredFromTray, {P::Held, kTrayHoldMs, false}},
    // Another restore during the hold starts it again.
    Row{P::Held, E::RestoredFromTray, {P::Held, kTrayHoldMs, false}},
    Row{P::InTray, E::RestoredFromTray, {P::Held, kTrayHoldMs, false}},
};

}  // namespace

PresenceMove MovePresence(Presence from, PresenceEvent event) {
  for (const Row& row : kMoves)
    if (row.from == from && row.event == event) return row.move;
  return {from, kKeep, false};
}

}  // namespace lorvane
