/*
 * Fills the two list boxes by walking the sound folder recursively, and reads names back out of a
 * list box for the random pick. Each folder is identified on disk before it is searched, and the
 * set of identities is shared by the whole walk. A folder's own entries are all appended before
 * those of its subfolders.
 */
#include "keysound/random_music_lists.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/win_handles.h"

namespace lorvane {

namespace {

bool IsDotEntry(const wchar_t* name) { return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0; }

}  // namespace

std::size_t ListBoxNames::TextAt(int index, wchar_t* out, std::size_t capacity) const {
  const LRESULT length = SendMessageW(list_.Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index the list box rejects gives length 0, which the caller treats as no name.
  if (length == LB_ERR || length < 0) return 0;
  const auto size = static_cast<std::size_t>(length);
  // LB_GETTEXT takes no buffer size and writes size + 1 characters, so this test is the only bound
  // on the copy.
  if (size < capacity)
    SendMessageW(list_.Handle(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out));
  return size;
}

namespace {

// Nothing when the folder cannot be opened or identified.
std::optional<std::pair<unsigned long, unsigned long long>> IdentityOf(const std::wstring& folder) {
  // Backup semantics: the only way to open a directory itself.
  UniqueFileHandle handle(CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle || !GetFileInformationByHandle(handle.get(), &info)) return std::nullopt;
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 2 give 0x100000002.
  return std::pair{static_cast<unsigned long>(info.dwVolumeSerialNumber),
                   (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

void RandomMusicLists::LoadRandomMusicLists() {
  std::set<FolderId> walked;
  Walk(programDir_ + L"\\sound", 0, walked);
}

void RandomMusicLists::Walk(const std::wstring& folder, int depth, std::set<FolderId>& walked) {
  const auto identity = IdentityOf(folder);
  // insert reports false for a folder already in the set, which ends this branch.
  if (!identity || !walked.insert({identity->first, identity->second}).second) return;
  WIN32_FIND_DATAW entry;
  UniqueFindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &entry));
  if (!search) return;
  std::vector<std::wstring> subfolders;
  do {
    if (IsDotEntry(entry.cFileName)) continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A link may point back up the tree.
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
      folders_.AddItem(entry.cFileName);
      subfolders.push_back(folder + L"\\" + entry.cFileName);
    } else {
      files_.AddItem(entry.cFileName);
    }
  } while (FindNextFileW(search.get(), &entry));
  // The sound folder is depth 0. A folder at depth 16 still has its entries listed, but 17 > 16
  // keeps the walk from entering its subfolders.
  if (depth + 1 > kMaxWalkDepth) return;
  for (const std::wstring& sub : subfolders) Walk(sub, depth + 1, walked);
}

}  // namespace lorvane
