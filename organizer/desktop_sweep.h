// One organizer worker's run over the desktop folder: build its part of the
// folder tree, then move every file of its kinds into place. Nothing is
// overwritten and nothing is lost: a name already taken in the destination
// gets the first free "name (k).ext", and a file that cannot be moved at all
// stays where it is while the worker goes on.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "organizer/organizer_rules.h"

namespace lorvane {

struct FolderEntry {
  std::wstring name;
  bool directory = false;
  bool hiddenOrSystem = false;  // the shell's own files, such as its desktop.ini
};

enum class MoveOutcome { Moved, NameTaken, Failed };

// What a worker needs of the file system. Paths are full paths; folders end
// without a backslash.
struct OrganizerFileSystem {
  virtual ~OrganizerFileSystem() = default;
  virtual void CreateFolder(const std::wstring& path) = 0;
  // Creates or replaces the file, hidden.
  virtual void WriteHiddenFile(const std::wstring& path, std::string_view bytes) = 0;
  // Lets the shell read the folder's Desktop.ini; anything but a folder is left alone.
  virtual void MarkSystemFolder(const std::wstring& path) = 0;
  virtual std::vector<FolderEntry> List(const std::wstring& folder) = 0;
  // Never replaces an existing file.
  virtual MoveOutcome Move(const std::wstring& from, const std::wstring& to) = 0;
  // Tells the shell to refresh its icons.
  virtual void NotifyShell() = 0;
};

// How many numbered names are tried for one file before it is left alone.
inline constexpr int kMaxNumberedNames = 1000;

struct SweepPlace {
  std::wstring desktop;     // the desktop folder, without a trailing backslash
  std::wstring ownProgram;  // the running exe: never moved, its sound folder stays beside it
};

// Creates the root, writes its Desktop.ini and marks the root so the shell uses it.
void PrepareOrganizerRoot(OrganizerFileSystem& fs, const std::wstring& desktop);

// Moves every file of the desktop folder that the rule matches.
void MoveMatchingFiles(OrganizerFileSystem& fs, const SweepPlace& place, const SortRule& rule);

// A worker's whole run; the Files worker ends by notifying the shell.
void SortDesktop(SortWorker worker, OrganizerFileSystem& fs, const SweepPlace& place);

}  // namespace lorvane
