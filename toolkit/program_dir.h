// The folder the gadget runs from: sounds, the service and the start-up
// entry are found through it.
#pragma once
#include <string>

namespace lorvane {

// The folder of the running executable, without a trailing backslash. Wide,
// so a folder named in any script (한글, emoji, ...) works on every Windows.
std::wstring ProgramDirectory();

}  // namespace lorvane
