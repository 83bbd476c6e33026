// Where the gadget runs from: sounds, the service and the start-up entry are
// found through it. The gadget asks only here.
#pragma once
#include <string>

namespace lorvane {

// The full path of the running executable; empty when the system cannot say.
// Wide, so a folder named in any script (한글, emoji, ...) works on every
// Windows, and read whole however long (long paths reach 32767 characters).
std::wstring ProgramPath();

// The folder of ProgramPath(), without a trailing backslash.
std::wstring ProgramDirectory();

}  // namespace lorvane
