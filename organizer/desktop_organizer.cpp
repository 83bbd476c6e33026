#include "organizer/desktop_organizer.h"

#include <algorithm>

namespace lorvane {

void DesktopOrganizer::ConfirmOrganizeDesktop() {
  if (!confirm_()) return;
  ForgetFinished();
  const SweepPlace place = locate_();
  Start(SortWorker::Files, place);
  Start(SortWorker::ConfigFiles, place);
}

void DesktopOrganizer::Start(SortWorker which, const SweepPlace& place) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  // Each worker has a file system of its own, and with it its own searches.
  JoinableThread thread([which, place, done, fs = makeFileSystem_()] {
    SortDesktop(which, *fs, place);
    done->store(true);
  });
  workers_.push_back({std::move(done), std::move(thread)});
}

void DesktopOrganizer::ForgetFinished() {
  // Joining a finished worker returns at once; the list keeps only running ones.
  std::erase_if(workers_, [](const Worker& worker) { return worker.done->load(); });
}

void DesktopOrganizer::WaitForWorkers() { workers_.clear(); }

}  // namespace lorvane
