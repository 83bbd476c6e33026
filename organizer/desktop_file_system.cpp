/*
 * Carries out the organizer's folder, listing and move requests with wide Win32 calls, and joins
 * them with the confirmation box and the desktop path into a DesktopOrganizer. Creating folders
 * and writing files report no failure, so a sweep goes on regardless; Move does report, because
 * its caller picks another name when one is taken. The file system object keeps no state between
 * calls.
 */
#include <windows.h>
// after windows.h, which they need
#include <shlobj.h>

#include <utility>

#include "organizer/desktop_file_system.h"
#include "toolkit/program_dir.h"
#include "toolkit/wide_text.h"
#include "toolkit/win_handles.h"

namespace lorvane {

namespace {
constexpr char kConfirmText[] = "是否开始整理桌面文件?";
constexpr char kConfirmTitle[] = "提示信息";
}  // namespace

// Both workers create the same root, so a failure because the folder exists is expected and
// ignored.
void DesktopFileSystem::CreateFolder(const std::wstring& path) { CreateDirectoryW(path.c_str(), nullptr); }

void DesktopFileSystem::WriteHiddenFile(const std::wstring& path, std::string_view bytes) {
  // Replacing a hidden file works only when the new attributes say hidden too.
  UniqueFileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
  // Share mode 0 keeps other openers out while the file is written, so a worker that meets the
  // other one here gives up and leaves the file to it.
  if (!file) return;
  DWORD written = 0;
  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  file.reset();
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
}

void DesktopFileSystem::MarkSystemFolder(const std::wstring& path) {
  // The system attribute, one of the two marks the shell looks for; the
  // other, read-only, would make the folder unwritable under Wine. A file of
  // the user's that holds the folder's name is left as it is.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_SYSTEM);
}

std::vector<FolderEntry> DesktopFileSystem::List(const std::wstring& folder) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found;
  UniqueFindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
  // A folder that cannot be searched lists as empty, and the sweep then moves nothing.
  if (!search) return entries;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    entries.push_back({name, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                       (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0});
  } while (FindNextFileW(search.get(), &found));
  return entries;
}

MoveOutcome DesktopFileSystem::Move(const std::wstring& from, const std::wstring& to) {
  // The zero flags matter: without MOVEFILE_REPLACE_EXISTING a taken name makes the call fail
  // instead of overwriting the file there.
  if (MoveFileExW(from.c_str(), to.c_str(), 0)) return MoveOutcome::Moved;
  const DWORD error = GetLastError();
  // NameTaken sends MoveKeepingBoth on to the next numbered name; Failed ends its attempts for
  // this file.
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveOutcome::NameTaken : MoveOutcome::Failed;
}

void DesktopFileSystem::NotifyShell() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

std::wstring UserDesktopFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  // Join adds its own backslash, so trailing ones are removed here.
  std::wstring folder = path;
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::unique_ptr<DesktopOrganizer> MakeDesktopOrganizer(HWND owner, std::wstring desktop) {
  return std::make_unique<DesktopOrganizer>(
      [owner] {
        return MessageBoxW(owner, DesignText(kConfirmText).c_str(), DesignText(kConfirmTitle).c_str(),
                           MB_YESNO | MB_ICONINFORMATION) == IDYES;
      },
      [desktop = std::move(desktop)] {
        // Runs after each yes, not when the organizer is built, so without an override the shell
        // is asked for the current folder every time.
        return SweepPlace{desktop.empty() ? UserDesktopFolder() : desktop, ProgramPath()};
      },
      [] { return std::make_unique<DesktopFileSystem>(); });
}

}  // namespace lorvane
