#include "keysound/random_music_lists.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace lorvane {

namespace {

struct FindClose_ {
  HANDLE handle;
  ~FindClose_() {
    if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
  }
};

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

std::string ProgramDirectory() {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      std::string full(path.data(), length);
      // Cut at the last backslash: a GBK trail byte can equal '\\', so walk
      // the text by characters rather than searching it from the end.
      std::size_t cut = std::string::npos;
      for (std::size_t i = 0; i < full.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(full[i])) && i + 1 < full.size()) {
          ++i;
          continue;
        }
        if (full[i] == '\\') cut = i;
      }
      return cut == std::string::npos ? std::string() : full.substr(0, cut);
    }
    path.resize(path.size() * 2);
  }
}

std::size_t ListBoxNames::TextAt(int index, char* out, std::size_t capacity) const {
  const LRESULT length = SendMessageA(list_.Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length < 0) return 0;
  const auto size = static_cast<std::size_t>(length);
  if (size < capacity) SendMessageA(list_.Handle(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out));
  return size;
}

void RandomMusicLists::LoadRandomMusicLists() { Walk(programDir_ + "\\sound"); }

void RandomMusicLists::Walk(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  FindClose_ search{FindFirstFileA((folder + "\\*").c_str(), &entry)};
  if (search.handle == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> subfolders;
  do {
    if (IsDotEntry(entry.cFileName)) continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      folders_.AddItem(entry.cFileName);
      subfolders.push_back(folder + "\\" + entry.cFileName);
    } else {
      files_.AddItem(entry.cFileName);
    }
  } while (FindNextFileA(search.handle, &entry));
  for (const std::string& sub : subfolders) Walk(sub);
}

}  // namespace lorvane
