#include "organizer/desktop_organizer.h"

namespace lorvane {

void DesktopOrganizer::ConfirmOrganizeDesktop() {
  if (!confirm_()) return;
  const SweepPlace place = locate_();
  Start(SortWorker::Files, place);
  Start(SortWorker::ConfigFiles, place);
}

void DesktopOrganizer::Start(SortWorker which, const SweepPlace& place) {
  // Each worker has a file system of its own, and with it its own searches.
  workers_.Start(
      [which, place, fs = std::shared_ptr<OrganizerFileSystem>(makeFileSystem_())] { SortDesktop(which, *fs, place); });
}

}  // namespace lorvane
