/*
 * Maps an interval onto a system timer: a positive one starts or restarts it, others become 0 and
 * kill it.
 */
#include "toolkit/timer.h"

namespace lorvane {

Timer::~Timer() {
  if (interval_ > 0) KillTimer(owner_, id_);
}

void Timer::SetInterval(int milliseconds) {
  interval_ = milliseconds > 0 ? milliseconds : 0;
  if (interval_ > 0)
    SetTimer(owner_, id_, static_cast<UINT>(interval_), nullptr);
  else
    KillTimer(owner_, id_);
}

}  // namespace lorvane
