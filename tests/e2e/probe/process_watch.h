// lvprobe's look at a short-lived process from its start to its end: what
// it made on the way, as another program sees it.
#pragma once

#include "probe_args.h"

namespace lvprobe {

void CmdRunWatch(const Args& args);

}  // namespace lvprobe
