// GDI+ is started once, before the first window, and left running until the
// process ends (images held by controls may be drawn up to the last moment).
#pragma once
#include <cstdint>

namespace lorvane {

// Starts GDI+ version 1; returns its status (0 = Ok). Later calls do nothing.
int StartGdiplus();

}  // namespace lorvane
