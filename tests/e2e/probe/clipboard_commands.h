// lvprobe's clipboard: what it holds, seen from outside, and contents put
// there as a user's copy would.
#pragma once

#include "probe_args.h"

namespace lvprobe {

void CmdClipboard(const Args& args);
void CmdClipPut(const Args& args);

}  // namespace lvprobe
