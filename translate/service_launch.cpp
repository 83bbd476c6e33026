#include "translate/service_launch.h"

#include <algorithm>
#include <string_view>

namespace lorvane {

namespace {

bool Fits(const std::wstring& folder, const std::wstring& programName) {
  return !folder.empty() && folder.size() <= kMaxCurrentFolderChars &&
         folder.size() + 1 + programName.size() <= kMaxProgramChars;
}

// The \\?\ form of a full path: X:\... or \\server\share\...; nothing for
// anything else, which that form would not resolve.
std::optional<std::wstring> LongForm(const std::wstring& path) {
  if (path.starts_with(L"\\\\?\\")) return path;
  if (path.size() > 2 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
  if (path.starts_with(L"\\\\") && !path.starts_with(L"\\\\.\\")) return L"\\\\?\\UNC\\" + path.substr(2);
  return std::nullopt;
}

// A part that is . or .. would stay unresolved under \\?\.
bool HasDotPart(std::wstring_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(L'\\', start), path.size());
    const std::wstring_view part = path.substr(start, end - start);
    if (part == L"." || part == L"..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::optional<ServiceLaunch> ServiceLaunchFor(const std::wstring& folder, const std::wstring& shortFolder,
                                              const std::wstring& fallbackFolder, const std::wstring& programName) {
  if (Fits(folder, programName)) return ServiceLaunch{folder + L"\\" + programName, folder, false};
  if (Fits(shortFolder, programName)) return ServiceLaunch{shortFolder + L"\\" + programName, shortFolder, true};
  const auto longProgram = LongForm(folder + L"\\" + programName);
  if (!longProgram || HasDotPart(folder)) return std::nullopt;
  if (fallbackFolder.empty() || fallbackFolder.size() > kMaxCurrentFolderChars) return std::nullopt;
  return ServiceLaunch{*longProgram, fallbackFolder, true};
}

}  // namespace lorvane
