// How our service program is started from the folder it lies in. Without the
// long-path opt-in, CreateProcessW takes neither a program path of MAX_PATH
// characters nor a current folder of more than MAX_PATH − 2: a folder that
// deep is reached through its short (8.3) form where the volume keeps one,
// else the program through its \\?\ form, which lpApplicationName accepts
// at any length, with a current folder that fits.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace lorvane {

inline constexpr std::size_t kMaxProgramChars = 259;        // MAX_PATH less its terminator
inline constexpr std::size_t kMaxCurrentFolderChars = 258;  // MAX_PATH less a backslash and the terminator

struct ServiceLaunch {
  std::wstring program;  // for lpApplicationName
  std::wstring folder;   // for lpCurrentDirectory
  bool deep = false;     // the folder as given passes the limits
};

// folder: the service's folder, without a backslash at its end; shortFolder:
// its short form (empty when there is none); fallbackFolder: a current folder
// of the system's (the Windows folder) for a program reached by \\?\.
// Nothing when no form fits: a relative or device path past the limits.
std::optional<ServiceLaunch> ServiceLaunchFor(const std::wstring& folder, const std::wstring& shortFolder,
                                              const std::wstring& fallbackFolder, const std::wstring& programName);

}  // namespace lorvane
