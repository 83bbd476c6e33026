// When the selection hook is installed again. Windows removes a low-level
// hook that was late too often and tells nobody; a loaded machine, a
// debugger or a sleep makes it late. So the hook is installed again after a
// resume or an unlock, and when a check finds that the mouse moved while the
// hook saw nothing: the system took input after the hook's last event, and
// the cursor is no longer where the hook last saw it (keys alone move no
// cursor). Renewals a check asks for are spaced, and back off while they
// bring no event, so a misleading signal (a pen, a program that moves the
// cursor while the user types) costs one renewal now and then, never a storm.
#pragma once
#include <cstdint>

namespace lorvane {

inline constexpr std::int64_t kHookCheckPeriodMs = 1000;
// A hook quiet for less than this may have an event on its way to it.
inline constexpr std::int64_t kHookQuietMs = 500;
// The shortest time between two renewals a check asks for, and the longest
// it grows to while renewals bring no event.
inline constexpr std::int64_t kFirstRenewalGapMs = 5000;
inline constexpr std::int64_t kLongestRenewalGapMs = 5 * 60 * 1000;
// A resume comes as two notices, often followed by an unlock: one renewal.
inline constexpr std::int64_t kWakeRenewalGapMs = 2000;

// What a check sees; times in milliseconds on one clock, 0 for never.
struct HookActivity {
  std::int64_t nowMs = 0;
  std::int64_t hookEventMs = 0;    // the hook's last event
  std::int64_t systemInputMs = 0;  // the system's last input from any device
  bool cursorMoved = false;        // since the hook's last event, or its installation
};

class HookRenewal {
 public:
  // The hook was installed (the first time, or again).
  void Installed(std::int64_t nowMs);
  // True when the check finds the hook gone and a renewal is due; the
  // caller then installs it again and says so with Installed.
  bool AfterCheck(const HookActivity& seen);
  // A resume from sleep or an unlocked session: true unless the hook was
  // installed a moment ago.
  bool AfterWake(std::int64_t nowMs) const;

  std::int64_t gapMs() const { return gapMs_; }

 private:
  std::int64_t installedMs_ = 0;
  std::int64_t checkRenewalMs_ = 0;  // the last renewal a check asked for; 0 none
  std::int64_t gapMs_ = kFirstRenewalGapMs;
};

}  // namespace lorvane
