#include "translate/hook_renewal.h"

#include <algorithm>

namespace lorvane {

void HookRenewal::Installed(std::int64_t nowMs) { installedMs_ = nowMs; }

bool HookRenewal::AfterCheck(const HookActivity& seen) {
  // An input before the installation was never the new hook's to see.
  const std::int64_t lastSeenMs = std::max(seen.hookEventMs, installedMs_);
  const bool missedMouse =
      seen.cursorMoved && seen.systemInputMs > lastSeenMs && seen.nowMs - lastSeenMs >= kHookQuietMs;
  if (!missedMouse) return false;
  if (checkRenewalMs_ != 0) {
    // A renewal that brought the hook no event did not help: wait longer
    // before the next. One that did was right, and a new loss starts over.
    const bool helped = seen.hookEventMs > checkRenewalMs_;
    if (seen.nowMs - checkRenewalMs_ < (helped ? kFirstRenewalGapMs : gapMs_)) return false;
    gapMs_ = helped ? kFirstRenewalGapMs : std::min(gapMs_ * 2, kLongestRenewalGapMs);
  }
  checkRenewalMs_ = seen.nowMs;
  return true;
}

bool HookRenewal::AfterWake(std::int64_t nowMs) const { return nowMs - installedMs_ >= kWakeRenewalGapMs; }

}  // namespace lorvane
