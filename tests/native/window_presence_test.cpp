// The gadget's presence on the desk: every move of its table, and the
// sequences a user makes with the tray icon and the slide switch.
#include "app/window_presence.h"

#include <gtest/gtest.h>

#include <vector>

namespace lorvane {
namespace {

using E = PresenceEvent;
using P = Presence;

// Names the state in failure traces. With no default case, compilers that check enum switches can
// point out a state added without a name.
const char* Name(Presence p) {
  switch (p) {
    case P::Waiting: return "Waiting";
    case P::Watching: return "Watching";
    case P::Held: return "Held";
    case P::Pinned: return "Pinned";
    case P::InTray: return "InTray";
  }
  return "?";
}

const char* Name(PresenceEvent e) {
  switch (e) {
    case E::HideTick: return "HideTick";
    case E::Pinned: return "Pinned";
    case E::Unpinned: return "Unpinned";
    case E::ClosedToTray: return "ClosedToTray";
    case E::RestoredFromTray: return "RestoredFromTray";
  }
  return "?";
}

// An absent number in a move is not the same as 0. Rows expecting it stay in their state, whereas
// moves into Pinned or InTray expect 0. Staying put does not always mean absent: Held restored
// again expects a fresh 5000, and Waiting unpinned again a fresh 3000.
constexpr std::optional<int> kKeep = std::nullopt;

// Every state against every event: 25 rows.
TEST(WindowPresence, EveryStateAndEvent) {
  struct Row {
    Presence from;
    PresenceEvent event;
    PresenceMove move;
  };
  // A move lists the next state, the optional number and whether the edges are checked. Only a
  // HideTick in Waiting or Watching asks for that check; in Held the tick just leads to Watching.
  // Pinned is left by Unpinned alone, and InTray by Pinned or RestoredFromTray.
  const Row rows[] = {
      {P::Waiting, E::HideTick, {P::Watching, 200, true}},
      {P::Waiting, E::Pinned, {P::Pinned, 0, false}},
      {P::Waiting, E::Unpinned, {P::Waiting, 3000, false}},
      {P::Waiting, E::ClosedToTray, {P::InTray, 0, false}},
      {P::Waiting, E::RestoredFromTray, {P::Held, 5000, false}},

      {P::Watching, E::HideTick, {P::Watching, kKeep, true}},
      {P::Watching, E::Pinned, {P::Pinned, 0, false}},
      {P::Watching, E::Unpinned, {P::Waiting, 3000, false}},
      {P::Watching, E::ClosedToTray, {P::InTray, 0, false}},
      {P::Watching, E::RestoredFromTray, {P::Held, 5000, false}},

      {P::Held, E::HideTick, {P::Watching, 200, false}},
      {P::Held, E::Pinned, {P::Pinned, 0, false}},
      {P::Held, E::Unpinned, {P::Waiting, 3000, false}},
      {P::Held, E::ClosedToTray, {P::InTray, 0, false}},
      {P::Held, E::RestoredFromTray, {P::Held, 5000, false}},

      {P::Pinned, E::HideTick, {P::Pinned, kKeep, false}},
      {P::Pinned, E::Pinned, {P::Pinned, kKeep, false}},
      {P::Pinned, E::Unpinned, {P::Waiting, 3000, false}},
      {P::Pinned, E::ClosedToTray, {P::Pinned, kKeep, false}},
      {P::Pinned, E::RestoredFromTray, {P::Pinned, kKeep, false}},

      {P::InTray, E::HideTick, {P::InTray, kKeep, false}},
      {P::InTray, E::Pinned, {P::Pinned, 0, false}},
      {P::InTray, E::Unpinned, {P::InTray, kKeep, false}},
      {P::InTray, E::ClosedToTray, {P::InTray, kKeep, false}},
      {P::InTray, E::RestoredFromTray, {P::Held, 5000, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(Name(row.from)) + " + " + Name(row.event));
    EXPECT_EQ(MovePresence(row.from, row.event), row.move);
  }
}

struct Step {
  PresenceEvent event;
  Presence state;
  bool checked;  // an edge check ran at this step
};

// Feeds the events to one object, so each step starts from the state the step before left. This
// tests the stored state, which the table of single moves does not touch. The trace gives the
// step's position, since the same event may occur several times in a walk.
void Walk(const std::vector<Step>& steps) {
  WindowPresence presence;
  ASSERT_EQ(presence.state(), P::Waiting);
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(index++) + ": " + Name(step.event));
    const PresenceMove move = presence.Feed(step.event);
    EXPECT_EQ(presence.state(), step.state);
    EXPECT_EQ(move.checkEdges, step.checked);
  }
}

TEST(WindowPresence, APinnedWindowRestoredFromTheTrayStaysPinnedAndIsNeverHidden) {
  // Tray events leave a pinned window's state alone. If the restore moved it to Held, the next
  // tick would start watching it and the one after would check the edges.
  Walk({{E::HideTick, P::Watching, true},
        {E::Pinned, P::Pinned, false},
        {E::ClosedToTray, P::Pinned, false},
        {E::RestoredFromTray, P::Pinned, false},
        // Ticks queued before the pin do nothing.
        {E::HideTick, P::Pinned, false},
        {E::HideTick, P::Pinned, false}});
}

TEST(WindowPresence, AnUnpinnedWindowRestoredFromTheTrayIsHeldThenWatchedAgain) {
  // After the restore two ticks are needed before an edge check: the first only ends the hold, the
  // second checks. A repeated restore stays in Held, and a tick that arrives while the window is
  // in the tray changes nothing.
  Walk({{E::HideTick, P::Watching, true},
        {E::ClosedToTray, P::InTray, false},
        {E::HideTick, P::InTray, false},
        {E::RestoredFromTray, P::Held, false},
        {E::RestoredFromTray, P::Held, false},
        {E::HideTick, P::Watching, false},
        {E::HideTick, P::Watching, true}});
}

TEST(WindowPresence, UnpinningWaitsBeforeTheFirstCheck) {
  // Unpinning leads to Waiting, not back to the Held state that came before the pin. From Waiting
  // the very first tick checks the edges, unlike from Held.
  Walk({{E::RestoredFromTray, P::Held, false},
        {E::Pinned, P::Pinned, false},
        {E::Unpinned, P::Waiting, false},
        {E::HideTick, P::Watching, true}});
}

}  // namespace
}  // namespace lorvane
