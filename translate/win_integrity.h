// The integrity level of a process's token, read with the least rights that
// reach it.
#pragma once
#include <windows.h>

#include "translate/integrity_level.h"

namespace lorvane {

IntegrityReading IntegrityOfProcess(DWORD processId);
// This process's own level; medium when it cannot be read.
std::uint32_t OwnIntegrity();

}  // namespace lorvane
