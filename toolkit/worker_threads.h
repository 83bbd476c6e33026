// Worker threads the user-interface thread starts and never waits for while
// the program runs. Finished ones are forgotten at the next start, so the
// list stays as short as the work in flight; the owner's end waits for the rest.
#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/joinable_thread.h"

namespace lorvane {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads() { WaitForAll(); }

  void Start(std::function<void()> work) {
    std::erase_if(workers_, [](const Worker& worker) { return worker.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    JoinableThread thread([work = std::move(work), done] {
      work();
      done->store(true);
    });
    workers_.push_back({std::move(done), std::move(thread)});
  }

  void WaitForAll() { workers_.clear(); }
  std::size_t size() const { return workers_.size(); }

 private:
  struct Worker {
    std::shared_ptr<std::atomic<bool>> done;
    JoinableThread thread;
  };
  std::vector<Worker> workers_;
};

}  // namespace lorvane
