// The tray icon's way into the notification area: every move of its table,
// and the retry period as a shell that comes late makes it run.
#include "app/tray_icon_state.h"

#include <gtest/gtest.h>

#include <string>

namespace lorvane {
namespace {

using E = TrayIconEvent;
using S = TrayIconState;

const char* Name(TrayIconState s) {
  switch (s) {
    case S::NotTried: return "NotTried";
    case S::Retrying: return "Retrying";
    case S::Waiting: return "Waiting";
    case S::Shown: return "Shown";
    case S::Removed: return "Removed";
  }
  return "?";
}

const char* Name(TrayIconEvent e) {
  switch (e) {
    case E::Added: return "Added";
    case E::AddFailed: return "AddFailed";
    case E::RetryTick: return "RetryTick";
    case E::RetriesUsedUp: return "RetriesUsedUp";
    case E::TaskbarCreated: return "TaskbarCreated";
    case E::Removed: return "Removed";
  }
  return "?";
}

constexpr std::optional<int> kKeep = std::nullopt;
constexpr int kRetry = 2000;

// Every state against every event.
TEST(TrayIconState, EveryStateAndEvent) {
  struct Row {
    TrayIconState from;
    TrayIconEvent event;
    TrayIconMove move;
  };
  const Row rows[] = {
      {S::NotTried, E::Added, {S::Shown, false, kKeep}},
      {S::NotTried, E::AddFailed, {S::Retrying, false, kRetry}},
      {S::NotTried, E::RetryTick, {S::NotTried, false, kKeep}},
      {S::NotTried, E::RetriesUsedUp, {S::NotTried, false, kKeep}},
      // Before the first add there is nothing to add again.
      {S::NotTried, E::TaskbarCreated, {S::NotTried, false, kKeep}},
      {S::NotTried, E::Removed, {S::Removed, false, kKeep}},

      {S::Retrying, E::Added, {S::Shown, false, 0}},
      {S::Retrying, E::AddFailed, {S::Retrying, false, kKeep}},
      {S::Retrying, E::RetryTick, {S::Retrying, true, kRetry}},
      {S::Retrying, E::RetriesUsedUp, {S::Waiting, false, 0}},
      {S::Retrying, E::TaskbarCreated, {S::Retrying, true, kKeep}},
      {S::Retrying, E::Removed, {S::Removed, false, 0}},

      {S::Waiting, E::Added, {S::Shown, false, kKeep}},
      {S::Waiting, E::AddFailed, {S::Waiting, false, kKeep}},
      {S::Waiting, E::RetryTick, {S::Waiting, false, kKeep}},
      {S::Waiting, E::RetriesUsedUp, {S::Waiting, false, kKeep}},
      {S::Waiting, E::TaskbarCreated, {S::Waiting, true, kKeep}},
      {S::Waiting, E::Removed, {S::Removed, false, kKeep}},

      {S::Shown, E::Added, {S::Shown, false, kKeep}},
      // A re-add after "TaskbarCreated" that the shell refused.
      {S::Shown, E::AddFailed, {S::Retrying, false, kRetry}},
      {S::Shown, E::RetryTick, {S::Shown, false, kKeep}},
      {S::Shown, E::RetriesUsedUp, {S::Shown, false, kKeep}},
      {S::Shown, E::TaskbarCreated, {S::Shown, true, kKeep}},
      {S::Shown, E::Removed, {S::Removed, false, kKeep}},

      {S::Removed, E::Added, {S::Removed, false, kKeep}},
      {S::Removed, E::AddFailed, {S::Removed, false, kKeep}},
      {S::Removed, E::RetryTick, {S::Removed, false, kKeep}},
      {S::Removed, E::RetriesUsedUp, {S::Removed, false, kKeep}},
      {S::Removed, E::TaskbarCreated, {S::Removed, false, kKeep}},
      {S::Removed, E::Removed, {S::Removed, false, kKeep}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(Name(row.from)) + " + " + Name(row.event));
    EXPECT_EQ(MoveTrayIcon(row.from, row.event), row.move);
  }
}

// Ticks that each try an add that fails, as a shell that is still missing
// makes them; the number of them that tried.
int FailingTicks(TrayIconTracker& tracker, int ticks) {
  int tried = 0;
  for (int k = 0; k < ticks; ++k) {
    if (!tracker.Feed(E::RetryTick).tryAdd) continue;
    ++tried;
    tracker.Feed(E::AddFailed);
  }
  return tried;
}

TEST(TrayIconState, RetriesForTwoMinutesThenWaitsForTheShell) {
  TrayIconTracker tracker;
  tracker.Feed(E::AddFailed);
  EXPECT_EQ(FailingTicks(tracker, kTrayRetryTries), kTrayRetryTries);
  ASSERT_EQ(tracker.state(), S::Retrying);
  EXPECT_EQ(kTrayRetryTries * kTrayRetryMs, 120'000);

  // The tick after the last try drops the step.
  EXPECT_EQ(tracker.Feed(E::RetryTick), (TrayIconMove{S::Waiting, false, 0}));
  EXPECT_EQ(FailingTicks(tracker, 3), 0);
  EXPECT_TRUE(tracker.Feed(E::TaskbarCreated).tryAdd);
  tracker.Feed(E::Added);
  EXPECT_TRUE(tracker.shown());
}

TEST(TrayIconState, AShellThatRefusesAReaddGetsAFullRetryPeriodAgain) {
  TrayIconTracker tracker;
  tracker.Feed(E::AddFailed);
  FailingTicks(tracker, kTrayRetryTries - 1);
  ASSERT_TRUE(tracker.Feed(E::RetryTick).tryAdd);
  tracker.Feed(E::Added);
  ASSERT_TRUE(tracker.shown());

  ASSERT_TRUE(tracker.Feed(E::TaskbarCreated).tryAdd);
  EXPECT_EQ(tracker.Feed(E::AddFailed).retryInMs, kRetry);
  EXPECT_EQ(FailingTicks(tracker, kTrayRetryTries), kTrayRetryTries);
  EXPECT_EQ(tracker.state(), S::Retrying);
}

TEST(TrayIconState, NothingAddsTheIconAfterItWasRemoved) {
  TrayIconTracker tracker;
  tracker.Feed(E::AddFailed);
  EXPECT_EQ(tracker.Feed(E::Removed).retryInMs, 0);
  EXPECT_EQ(FailingTicks(tracker, 2), 0);
  EXPECT_FALSE(tracker.Feed(E::TaskbarCreated).tryAdd);
  EXPECT_EQ(tracker.state(), S::Removed);
}

}  // namespace
}  // namespace lorvane
