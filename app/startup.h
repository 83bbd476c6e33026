// Process start-up: the window shape helpers and the run of the whole gadget.
#pragma once
#include <windows.h>

#include "app/single_instance.h"

namespace lorvane {

// Rounded-rectangle window region with an ellipse × ellipse corner.
void ApplyRoundedRegion(HWND window, int ellipse);

// Runs the gadget: start-up, message loop; returns the exit code. A copy
// started while another runs brings that one forward and returns 0 having
// built nothing.
int RunLorvane(HINSTANCE instance, const InstanceIdentity& identity = kLorvaneIdentity);

}  // namespace lorvane
