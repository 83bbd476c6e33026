// Whether the gadget's tray icon is in the notification area, and how it
// gets there: a first add made before the shell's notification area is ready
// fails, so the add is tried again every 2 s for 2 minutes, and after that
// only when the shell announces itself ("TaskbarCreated"). One state, moved
// by the table in tray_icon_state.cpp; each move says whether to try an add
// now and what the retry step does.
#pragma once
#include <optional>

namespace lorvane {

enum class TrayIconState {
  NotTried,  // before the first add
  Retrying,  // an add failed; the retry step tries again
  Waiting,   // the retry period is over; only the shell's announcement tries again
  Shown,     // the shell holds the icon
  Removed,   // taken away at exit: nothing comes back
};

enum class TrayIconEvent {
  Added,           // an add succeeded
  AddFailed,       // ... failed
  RetryTick,       // the retry step came
  RetriesUsedUp,   // the retry step came with the retry period over
  TaskbarCreated,  // the shell (re)made its taskbar
  Removed,         // the program takes the icon away at its end
};

inline constexpr int kTrayRetryMs = 2000;   // between adds while the shell is missing
inline constexpr int kTrayRetryTries = 60;  // 2 minutes of them

struct TrayIconMove {
  TrayIconState next;
  bool tryAdd = false;           // add the icon now (its outcome is the next event)
  std::optional<int> retryInMs;  // the retry step's new delay (0 drops it), if it changes
  bool operator==(const TrayIconMove&) const = default;
};

// The move one event makes from a state.
TrayIconMove MoveTrayIcon(TrayIconState from, TrayIconEvent event);

// The state fed with events; it counts the retry ticks, so a tick past the
// retry period counts as RetriesUsedUp.
class TrayIconTracker {
 public:
  TrayIconState state() const { return state_; }
  bool shown() const { return state_ == TrayIconState::Shown; }
  TrayIconMove Feed(TrayIconEvent event);

 private:
  TrayIconState state_ = TrayIconState::NotTried;
  int ticks_ = 0;  // retry ticks since the state became Retrying
};

}  // namespace lorvane
