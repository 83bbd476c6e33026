#include "toolkit/program_dir.h"

#include <windows.h>

#include <vector>

namespace lorvane {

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

}  // namespace lorvane
