#include "organizer/desktop_sweep.h"

namespace lorvane {
namespace {

std::wstring Join(const std::wstring& folder, std::wstring_view name) {
  std::wstring path = folder;
  path += L'\\';
  path += name;
  return path;
}

// Moves one file under its own name, or the first free numbered one.
void MoveKeepingBoth(OrganizerFileSystem& fs, const std::wstring& from, const std::wstring& folder,
                     const std::wstring& name) {
  if (fs.Move(from, Join(folder, name)) != MoveOutcome::NameTaken) return;
  for (int k = 2; k <= kMaxNumberedNames; ++k)
    if (fs.Move(from, Join(folder, NumberedName(name, k))) != MoveOutcome::NameTaken) return;
}

}  // namespace

void PrepareOrganizerRoot(OrganizerFileSystem& fs, const std::wstring& desktop) {
  const std::wstring root = Join(desktop, kOrganizerRoot);
  fs.CreateFolder(root);
  fs.WriteHiddenFile(Join(root, L"Desktop.ini"), DesktopIniBytes());
  fs.MarkSystemFolder(root);
}

void MoveMatchingFiles(OrganizerFileSystem& fs, const SweepPlace& place, const SortRule& rule) {
  // One listing per pattern, then the moves: a fresh search after every move
  // would read the folder once per file.
  const std::wstring destination = Join(place.desktop, rule.destination);
  for (const FolderEntry& entry : fs.List(place.desktop)) {
    if (entry.directory || entry.hiddenOrSystem || !MatchesPattern(entry.name, rule.pattern)) continue;
    const std::wstring from = Join(place.desktop, entry.name);
    if (SamePath(from, place.ownProgram)) continue;
    MoveKeepingBoth(fs, from, destination, entry.name);
  }
}

void SortDesktop(SortWorker worker, OrganizerFileSystem& fs, const SweepPlace& place) {
  if (place.desktop.empty()) return;
  PrepareOrganizerRoot(fs, place.desktop);
  for (const wchar_t* folder : FoldersOf(worker)) fs.CreateFolder(Join(place.desktop, folder));
  for (const SortRule& rule : RulesOf(worker)) MoveMatchingFiles(fs, place, rule);
  if (worker == SortWorker::Files) fs.NotifyShell();
}

}  // namespace lorvane
