// A timer of a window, seen as a control of its design.
#pragma once
#include <windows.h>

#include "toolkit/control.h"
#include "toolkit/interval_timer.h"

namespace lorvane {

// A timer of the window: interval 0 means stopped.
class Timer : public Control, public IntervalTimer {
 public:
  Timer(const ControlDesign& design, Control* parent, HWND owner, UINT_PTR id)
      : Control(design, parent), owner_(owner), id_(id) {}
  ~Timer() override;
  int Interval() const override { return interval_; }
  void SetInterval(int milliseconds) override;
  UINT_PTR id() const { return id_; }
  void Fire() {
    if (events.tick) events.tick();
  }
  // The system's tick. A timer with nothing to run stops here, keeping its
  // interval: some only show a state (that it snows), and ticking for
  // nothing would wake the program a hundred times a second.
  void OnSystemTick() {
    if (events.tick)
      events.tick();
    else
      KillTimer(owner_, id_);
  }
  bool Visible() const override { return false; }
  void SetVisible(bool) override {}

 private:
  HWND owner_;
  UINT_PTR id_;
  int interval_ = 0;
};

}  // namespace lorvane
