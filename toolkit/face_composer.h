// Faces of self-painted controls are composed off-screen and copied to the
// screen in one BitBlt, so nothing half-drawn ever shows.
#pragma once
#include <windows.h>

#include <functional>

namespace lorvane {

// Runs draw on a memory DC holding a width × height bitmap compatible with
// target, then copies that bitmap to target at (0, 0). Every DC and bitmap it
// makes is gone when it returns.
void ComposeOffscreen(HDC target, int width, int height, const std::function<void(HDC)>& draw);

}  // namespace lorvane
