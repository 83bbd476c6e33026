// The snow of the tray menu's "下雪(C)": flakes painted straight onto the
// screen by a thread of their own. The timers 画雪花 and 调整速度 show the
// snow's state (10 ms and 2000 ms while it snows, 0 otherwise); they step
// nothing themselves, the snow thread keeps their beat.
#pragma once
#include "snow/snow_runner.h"
#include "toolkit/random.h"
#include "toolkit/timer.h"

namespace lorvane {

class SnowOverlay {
 public:
  // sharedRandom: the process's generator, re-seeded at each start.
  SnowOverlay(Timer& drawTimer, Timer& windTimer, RandomSource& sharedRandom);

  void StartSnow();
  // Asks the thread to stop and returns at once; after its step in progress
  // the thread repaints every window, which wipes the snow.
  void StopSnow();
  // The same, waiting until the wipe is asked for: the program's end, which
  // would otherwise leave the last step's flakes on the screen.
  void StopSnowAndWait();
  bool Snowing() const { return runner_.Running(); }
  // A key went down: the snow gives way while the key's sound starts, and
  // falls slower while typing goes on.
  void GiveWayToKey() { runner_.KeyWentDown(); }

 private:
  Timer& drawTimer_;  // 画雪花
  Timer& windTimer_;  // 调整速度
  RandomSource& sharedRandom_;
  SnowRunner runner_;
};

}  // namespace lorvane
