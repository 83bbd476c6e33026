// The queue behind the hand-off to the user-interface thread, with no
// Windows in it: any thread posts a task, the owning thread runs the tasks in
// the order they were posted. The first post after a run wakes the owner; one
// wake stands for every task queued until the owner runs them.
#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace lorvane {

class TaskQueue {
 public:
  using Task = std::function<void()>;
  // Asks the owner to run the queue soon; false when the owner cannot be
  // reached (the next post asks again).
  using Wake = std::function<bool()>;

  explicit TaskQueue(Wake wake) : wake_(std::move(wake)) {}
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  // Any thread. False when the queue is closed (the task is dropped).
  bool Post(Task task);
  // Owner thread: runs every task posted so far, oldest first.
  void RunPending();
  // Drops the tasks still queued, unrun, and refuses every later post.
  void Close();

 private:
  Wake wake_;
  std::mutex mutex_;
  std::deque<Task> posted_;
  bool wakeQueued_ = false;
  bool closed_ = false;
};

}  // namespace lorvane
