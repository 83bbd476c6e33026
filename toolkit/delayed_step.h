// One step a part keeps waiting on the user-interface thread's message loop:
// the handler that schedules it returns at once, scheduling again replaces
// the waiting step, and the part's end drops it unrun.
#pragma once
#include "toolkit/ui_tasks.h"

namespace lorvane {

class DelayedStep {
 public:
  // tasks outlives the step.
  explicit DelayedStep(UiTasks& tasks) : tasks_(tasks) {}
  ~DelayedStep() { Cancel(); }
  DelayedStep(const DelayedStep&) = delete;
  DelayedStep& operator=(const DelayedStep&) = delete;

  // User-interface thread only: task runs delayMs from now unless replaced
  // or cancelled first. The task may schedule the next step on this one.
  void RunAfter(int delayMs, UiTasks::Task task);
  void Cancel();
  bool Pending() const { return waiting_ != 0; }

 private:
  UiTasks& tasks_;
  UiTasks::DelayedId waiting_ = 0;
};

}  // namespace lorvane
