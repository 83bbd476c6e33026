// "整理桌面(I)": after the user says yes, two workers sweep the desktop side
// by side. The user-interface thread only asks and starts them; it never
// waits for them, and they share nothing with it.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "organizer/desktop_sweep.h"
#include "toolkit/joinable_thread.h"

namespace lorvane {

class DesktopOrganizer {
 public:
  using Confirm = std::function<bool()>;
  using Locate = std::function<SweepPlace()>;
  using MakeFileSystem = std::function<std::unique_ptr<OrganizerFileSystem>()>;

  DesktopOrganizer(Confirm confirm, Locate locate, MakeFileSystem makeFileSystem)
      : confirm_(std::move(confirm)), locate_(std::move(locate)), makeFileSystem_(std::move(makeFileSystem)) {}
  // Waits for workers still running.
  ~DesktopOrganizer() = default;

  // Asks; on yes starts the two workers and returns at once.
  void ConfirmOrganizeDesktop();
  // Waits until every worker started so far has finished.
  void WaitForWorkers();

 private:
  struct Worker {
    std::shared_ptr<std::atomic<bool>> done;
    JoinableThread thread;
  };
  void Start(SortWorker which, const SweepPlace& place);
  void ForgetFinished();

  Confirm confirm_;
  Locate locate_;
  MakeFileSystem makeFileSystem_;
  std::vector<Worker> workers_;
};

}  // namespace lorvane
