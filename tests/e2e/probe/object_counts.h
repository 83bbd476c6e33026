// lvprobe's count of what another process holds: kernel handles, GDI and
// USER objects and threads, read from outside.
#pragma once

#include "probe_args.h"

namespace lvprobe {

void CmdCounts(const Args& args);

}  // namespace lvprobe
