/*
 * Hands tasks from posting threads to their runner through a mutex-guarded queue, emptied in one
 * swap and run outside the lock, so a task may itself post.
 */
#include "toolkit/task_queue.h"

#include <utility>

namespace lorvane {

bool TaskQueue::Post(Task task) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  posted_.push_back(std::move(task));
  if (!wakeQueued_) wakeQueued_ = wake_();
  return true;
}

void TaskQueue::RunPending() {
  std::deque<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
    wakeQueued_ = false;
  }
  for (Task& task : batch) task();
}

void TaskQueue::Close() {
  // Declared before the lock, so the dropped tasks are destroyed after the mutex is released.
  std::deque<Task> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(posted_);
}

}  // namespace lorvane
