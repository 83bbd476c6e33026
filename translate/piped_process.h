// A hidden console program whose standard input and output are pipes of
// ours: the only handles it inherits. The program runs inside a job given
// by the caller from its first instruction.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/win_handles.h"

namespace lorvane {

struct PipedProcess {
  UniqueKernelHandle process;
  UniqueKernelHandle input;   // our end of its standard input
  UniqueKernelHandle output;  // our end of its standard output
};

// Starts program (a full path) with commandLine in folder; job may be null.
std::optional<PipedProcess> StartPipedProcess(const std::wstring& program, std::wstring commandLine,
                                              const std::wstring& folder, HANDLE job);

// The first line written to output, read as it comes, without its line end:
// nothing when the process ends before it, or nothing whole comes within
// waitMs.
std::optional<std::string> ReadFirstLine(HANDLE output, HANDLE process, int waitMs);

}  // namespace lorvane
