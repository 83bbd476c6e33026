// The hand-off to the user-interface thread. Workers never touch a control:
// they post a closure (holding a finished copy of their data) and the
// user-interface thread runs it between its other messages. The same queue
// runs work a little later on the user-interface thread itself.
#pragma once
#include <windows.h>

#include <functional>
#include <map>

#include "toolkit/task_queue.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class UiTasks {
 public:
  using Task = std::function<void()>;
  // Names a task RunAfter scheduled; never reused.
  using DelayedId = UINT_PTR;

  // Made on the user-interface thread, whose message loop then runs the tasks.
  UiTasks();
  // Tasks still queued are dropped unrun.
  ~UiTasks();
  UiTasks(const UiTasks&) = delete;
  UiTasks& operator=(const UiTasks&) = delete;

  // Any thread: the task runs on the user-interface thread, after every task
  // posted before it. False when the queue is gone (the task is dropped).
  bool Post(Task task);

  // User-interface thread only: runs the task once, delayMs from now.
  DelayedId RunAfter(int delayMs, Task task);
  // User-interface thread only: drops the task unrun; nothing for one that
  // already ran or was dropped.
  void Cancel(DelayedId id);

  // Runs every task posted so far, now, on the calling (user-interface)
  // thread; for a loop that does not dispatch messages.
  void RunPending();

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  UniqueWindow window_;
  TaskQueue posted_;  // after the window its wakes go to
  UINT_PTR nextTimer_ = 1;
  std::map<UINT_PTR, Task> delayed_;
};

}  // namespace lorvane
