// How present the gadget is on the desk: waiting for its first edge check,
// watching the edges (in view or tucked behind one), held in view after a
// restore from the tray, pinned by the slide switch, or closed to the tray.
// One state instead of timer intervals and flags: each event moves it by the
// table in window_presence.cpp, and the move says what the hide timer does.
// The pin wins over every automatic hide.
#pragma once
#include <optional>

namespace lorvane {

enum class Presence {
  Waiting,   // shown, the first edge check still ahead (after start, after unpinning)
  Watching,  // the edges are checked every tick; the window may be tucked behind one
  Held,      // restored from the tray: stays in view for a while
  Pinned,    // the slide switch holds it in view
  InTray,    // closed to the tray: nothing to watch
};

enum class PresenceEvent {
  HideTick,          // the hide timer fired
  Pinned,            // the switch's knob reached its pinned end
  Unpinned,          // ... its unpinned end
  ClosedToTray,      // the close button (or any WM_CLOSE)
  RestoredFromTray,  // a double-click on the tray icon
};

inline constexpr int kAutoHideTickMs = 200;         // between edge checks
inline constexpr int kAutoHideAfterUnpinMs = 3000;  // from unpinning to the first check
inline constexpr int kTrayHoldMs = 5000;            // in view after a restore from the tray

struct PresenceMove {
  Presence next;
  std::optional<int> hideTimerMs;  // the hide timer's new interval (0 stops it), if it changes
  bool checkEdges = false;         // run one edge check now
  bool operator==(const PresenceMove&) const = default;
};

// The move one event makes from a state.
PresenceMove MovePresence(Presence from, PresenceEvent event);

// The state and the timer it needs, fed with events.
class WindowPresence {
 public:
  Presence state() const { return state_; }
  PresenceMove Feed(PresenceEvent event) {
    const PresenceMove move = MovePresence(state_, event);
    state_ = move.next;
    return move;
  }

 private:
  Presence state_ = Presence::Waiting;  // the design starts the hide timer at 5 s
};

}  // namespace lorvane
