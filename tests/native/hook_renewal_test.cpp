#include "translate/hook_renewal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lorvane {
namespace {

constexpr std::int64_t kInstalledMs = 10'000;

TEST(HookRenewal, ACheckRenewsOnlyWhenTheMouseMovedWhileTheHookSawNothing) {
  struct Row {
    const char* what;
    HookActivity seen;
    bool renews;
  };
  const Row rows[] = {
      {"nothing happened since the installation", {12'000, 0, 0, false}, false},
      {"the mouse moved and the hook saw it", {12'000, 11'500, 11'500, true}, false},
      {"the hook saw the move a moment after the system took it", {12'000, 11'501, 11'500, true}, false},
      {"keys typed after the hook's last event: no cursor moved", {12'000, 11'000, 11'900, false}, false},
      {"the cursor moved without input (another program put it)", {12'000, 11'000, 10'500, true}, false},
      {"the mouse moved, the hook saw nothing", {12'000, 11'000, 11'900, true}, true},
      {"the mouse moved, the hook never saw an event", {12'000, 0, 11'900, true}, true},
      {"the input a moment ago: the hook quiet for 499 ms", {12'000, 11'501, 11'999, true}, false},
      {"the hook quiet for 500 ms", {12'000, 11'500, 11'999, true}, true},
      {"the input came before the installation", {12'000, 0, 9'000, true}, false},
      {"the installation less than 500 ms ago", {10'400, 0, 10'300, true}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    HookRenewal renewal;
    renewal.Installed(kInstalledMs);
    EXPECT_EQ(renewal.AfterCheck(row.seen), row.renews);
  }
}

// The hook's owner: a check every second with the mouse moving unseen,
// installing again whenever the rule says so; the times it did.
class LostHook : public ::testing::Test {
 protected:
  std::vector<std::int64_t> RunChecks(std::int64_t untilMs, std::int64_t hookEventMs = 0) {
    std::vector<std::int64_t> renewals;
    for (; nowMs_ <= untilMs; nowMs_ += kHookCheckPeriodMs) {
      if (renewal_.AfterCheck({nowMs_, hookEventMs, nowMs_ - 100, true})) {
        renewal_.Installed(nowMs_);
        renewals.push_back(nowMs_);
      }
    }
    return renewals;
  }

  HookRenewal renewal_;
  std::int64_t nowMs_ = kInstalledMs + kHookCheckPeriodMs;

  void SetUp() override { renewal_.Installed(kInstalledMs); }
};

TEST_F(LostHook, RenewalsThatBringNoEventComeEverLessOftenUpToOneInFiveMinutes) {
  const std::vector<std::int64_t> firsts = RunChecks(200'000);
  EXPECT_EQ(firsts, (std::vector<std::int64_t>{11'000, 16'000, 26'000, 46'000, 86'000, 166'000}));
  const std::vector<std::int64_t> hour = RunChecks(kInstalledMs + 3'600'000);
  ASSERT_FALSE(hour.empty());
  EXPECT_EQ(hour.front(), 326'000);
  for (std::size_t k = 1; k < hour.size(); ++k) EXPECT_EQ(hour[k] - hour[k - 1], kLongestRenewalGapMs);
  EXPECT_EQ(firsts.size() + hour.size(), 17u);  // in the first hour of a hook that never comes back
}

TEST_F(LostHook, ARenewalThatBroughtAnEventMakesTheNextLossWaitOnlyTheFirstGap) {
  ASSERT_EQ(RunChecks(50'000).size(), 4u);  // 11 s, 16 s, 26 s, 46 s: the next gap is 40 s
  // The hook renewed at 46 s saw an event at 47 s, then went again.
  EXPECT_EQ(RunChecks(51'000, 47'000), (std::vector<std::int64_t>{51'000}));
  EXPECT_EQ(renewal_.gapMs(), kFirstRenewalGapMs);
  EXPECT_EQ(RunChecks(70'000, 47'000), (std::vector<std::int64_t>{56'000, 66'000}));
}

TEST_F(LostHook, AWakeRenewsOnceForTheNoticesThatComeTogether) {
  EXPECT_TRUE(renewal_.AfterWake(kInstalledMs + kWakeRenewalGapMs));
  EXPECT_FALSE(renewal_.AfterWake(kInstalledMs + kWakeRenewalGapMs - 1));  // the hook is new
  renewal_.Installed(60'000);                                              // the resume's first notice renewed it
  EXPECT_FALSE(renewal_.AfterWake(60'001));
  EXPECT_FALSE(renewal_.AfterWake(61'500));  // the unlock just after
  EXPECT_TRUE(renewal_.AfterWake(62'000));
  // A wake spends none of the checks' gap: a loss found after it is renewed at once.
  nowMs_ = 63'000;
  EXPECT_EQ(RunChecks(63'000), (std::vector<std::int64_t>{63'000}));
}

}  // namespace
}  // namespace lorvane
