// The folder the gadget runs from: sounds and the start-up entry are found
// through it.
#pragma once
#include <string>

namespace lorvane {

// The folder of the running executable, without a trailing backslash (GBK).
std::string ProgramDirectory();

}  // namespace lorvane
