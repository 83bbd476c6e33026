// The process's run: the instance guard, the gadget, the message loop.
#pragma once
#include <windows.h>

#include "app/single_instance.h"

namespace lorvane {

// Runs the gadget: start-up, message loop; returns the exit code. A copy
// started while another runs brings that one forward and returns 0 having
// built nothing.
int RunLorvane(HINSTANCE instance, const InstanceIdentity& identity = kLorvaneIdentity);

}  // namespace lorvane
