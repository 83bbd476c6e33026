#include "toolkit/program_dir.h"

#include <windows.h>

#include <algorithm>

namespace lorvane {

namespace {
// The longest path Windows has, with its terminating NUL.
constexpr std::size_t kLongestPath = 32768;
}  // namespace

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) return path.substr(0, length);
    // Truncated: a bigger buffer, up to the longest path there is.
    if (path.size() >= kLongestPath) return {};
    path.resize(std::min(path.size() * 2, kLongestPath));
  }
}

std::wstring ProgramDirectory() {
  const std::wstring path = ProgramPath();
  const std::size_t cut = path.find_last_of(L'\\');
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

}  // namespace lorvane
