// The snow paints in the screen's own pixels: a thread that is not DPI-aware
// gets screen sizes scaled down by Windows (at 150 %, 1280 × 720 of a
// 1920 × 1080 screen) while the screen's device context is not scaled, so its
// flakes would cover only part of the screen.
#pragma once
#include <memory>

#include "snow/snow_screen.h"

namespace lorvane {

// Makes the calling thread per-monitor DPI-aware (system-aware where
// Windows offers no per-monitor context). Windows before 10 version 1607 has
// no per-thread context at all: there the thread stays as it is.
void UseScreenPixelsOnThisThread();

// The whole screen, every monitor, in its own pixels, for the calling thread
// (the snow's): its DPI context first, then the screen's size and DC.
std::unique_ptr<SnowScreen> OpenScreenInItsPixels();

}  // namespace lorvane
