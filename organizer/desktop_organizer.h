// "整理桌面(I)": after the user says yes, two workers sweep the desktop side
// by side. The user-interface thread only asks and starts them; it never
// waits for them, and they share nothing with it.
#pragma once
#include <functional>
#include <memory>

#include "organizer/desktop_sweep.h"
#include "toolkit/worker_threads.h"

namespace lorvane {

class DesktopOrganizer {
 public:
  using Confirm = std::function<bool()>;
  using Locate = std::function<SweepPlace()>;
  using MakeFileSystem = std::function<std::unique_ptr<OrganizerFileSystem>()>;

  DesktopOrganizer(Confirm confirm, Locate locate, MakeFileSystem makeFileSystem)
      : confirm_(std::move(confirm)), locate_(std::move(locate)), makeFileSystem_(std::move(makeFileSystem)) {}

  // Asks; on yes starts the two workers and returns at once.
  void ConfirmOrganizeDesktop();
  // Waits until every worker started so far has finished.
  void WaitForWorkers() { workers_.WaitForAll(); }

 private:
  void Start(SortWorker which, const SweepPlace& place);

  Confirm confirm_;
  Locate locate_;
  MakeFileSystem makeFileSystem_;
  WorkerThreads workers_;  // last: its end waits for workers still running
};

}  // namespace lorvane
