#include "toolkit/delayed_step.h"

#include <utility>

namespace lorvane {

void DelayedStep::RunAfter(int delayMs, UiTasks::Task task) {
  Cancel();
  waiting_ = tasks_.RunAfter(delayMs, [this, task = std::move(task)] {
    // Cleared first: the task may schedule the next step, or end the part.
    waiting_ = 0;
    task();
  });
}

void DelayedStep::Cancel() {
  if (waiting_ != 0) tasks_.Cancel(waiting_);
  waiting_ = 0;
}

}  // namespace lorvane
