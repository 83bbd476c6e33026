// Faces of self-painted controls are composed off-screen and copied to the
// screen in one BitBlt, so nothing half-drawn ever shows.
#pragma once
#include <windows.h>

#include <functional>

#include "toolkit/win_handles.h"

namespace lorvane {

// A width × height bitmap for composing faces off-screen: a 32-bit DIB
// section, which has the screen's format here. Selecting a bitmap made with
// CreateCompatibleBitmap into a memory DC asks the system for the device's
// colour depth (three server round trips under Wine, at every select); a
// DIB section states its own.
UniqueBitmap CreateFaceBitmap(HDC like, int width, int height);

// Runs draw on a memory DC holding a width × height face bitmap, then copies
// that bitmap to target at (0, 0). Every DC and bitmap it makes is gone when
// it returns.
void ComposeOffscreen(HDC target, int width, int height, const std::function<void(HDC)>& draw);

}  // namespace lorvane
