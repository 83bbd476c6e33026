#include "toolkit/task_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lorvane {
namespace {

// The owner's side of a queue as a message loop would be: a wake only signals,
// and the owner runs the queue when it sees the signal.
class Owner {
 public:
  TaskQueue queue{[this] {
    wakes++;
    std::lock_guard lock(mutex_);
    woken_ = true;
    signal_.notify_one();
    return true;
  }};
  std::atomic<int> wakes = 0;

  // Runs the queue on each wake until done() holds after a run.
  template <typename Done>
  void Loop(Done done) {
    while (true) {
      {
        std::unique_lock lock(mutex_);
        signal_.wait(lock, [this] { return woken_; });
        woken_ = false;
      }
      queue.RunPending();
      if (done()) return;
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  bool woken_ = false;
};

TEST(TaskQueue, TasksFromManyThreadsRunOnceEachOnTheOwnerInTheirOrder) {
  constexpr int kPosters = 4;
  constexpr int kTasksEach = 2000;
  Owner owner;
  const std::thread::id ownerThread = std::this_thread::get_id();
  // Touched by the tasks only, so only ever on the owner's thread.
  std::vector<int> last(kPosters, -1);
  int ran = 0;
  bool inOrderOnOwner = true;

  std::vector<std::thread> posters;
  posters.reserve(kPosters);
  for (int p = 0; p < kPosters; p++) {
    posters.emplace_back([&, p] {
      for (int i = 0; i < kTasksEach; i++) {
        EXPECT_TRUE(owner.queue.Post([&, p, i] {
          inOrderOnOwner = inOrderOnOwner && last[p] == i - 1 && std::this_thread::get_id() == ownerThread;
          last[p] = i;
          ran++;
        }));
      }
    });
  }
  owner.Loop([&] { return ran == kPosters * kTasksEach; });
  for (std::thread& t : posters) t.join();

  EXPECT_TRUE(inOrderOnOwner);
  EXPECT_EQ(ran, kPosters * kTasksEach);
  // Wakes stand for batches, not for tasks.
  EXPECT_LT(owner.wakes, kPosters * kTasksEach);
}

TEST(TaskQueue, OneWakeStandsForEveryTaskUntilTheRunAndAFailedWakeIsAskedAgain) {
  int wakes = 0;
  bool reachable = false;
  TaskQueue queue([&] {
    wakes++;
    return reachable;
  });
  int ran = 0;
  queue.Post([&] { ran++; });
  queue.Post([&] { ran++; });
  EXPECT_EQ(wakes, 2) << "the owner was not reached, so each post asks again";
  reachable = true;
  queue.Post([&] { ran++; });
  queue.Post([&] { ran++; });
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(ran, 0) << "tasks run only when the owner runs the queue";
  queue.RunPending();
  EXPECT_EQ(ran, 4);
  queue.Post([&] { ran++; });
  EXPECT_EQ(wakes, 4) << "the first post after a run wakes the owner again";
}

TEST(TaskQueue, AClosedQueueDropsWhatWaitsAndRefusesWhatComes) {
  TaskQueue queue([] { return true; });
  int ran = 0;
  auto held = std::make_shared<int>(0);
  queue.Post([&ran, held] { ran++; });
  queue.Close();
  EXPECT_EQ(held.use_count(), 1) << "a dropped task is destroyed at once";
  EXPECT_FALSE(queue.Post([&] { ran++; }));
  queue.RunPending();
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace lorvane
