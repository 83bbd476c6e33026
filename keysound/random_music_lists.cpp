#include "keysound/random_music_lists.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "toolkit/win_handles.h"

namespace lorvane {

namespace {

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

std::size_t ListBoxNames::TextAt(int index, char* out, std::size_t capacity) const {
  const LRESULT length = SendMessageA(list_.Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length < 0) return 0;
  const auto size = static_cast<std::size_t>(length);
  if (size < capacity)
    SendMessageA(list_.Handle(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out));
  return size;
}

void RandomMusicLists::LoadRandomMusicLists() { Walk(programDir_ + "\\sound"); }

void RandomMusicLists::Walk(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  UniqueFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &entry));
  if (!search) return;
  std::vector<std::string> subfolders;
  do {
    if (IsDotEntry(entry.cFileName)) continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      folders_.AddItem(entry.cFileName);
      subfolders.push_back(folder + "\\" + entry.cFileName);
    } else {
      files_.AddItem(entry.cFileName);
    }
  } while (FindNextFileA(search.get(), &entry));
  for (const std::string& sub : subfolders) Walk(sub);
}

}  // namespace lorvane
