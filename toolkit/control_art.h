// The one place a control's embedded artwork is picked for a scale.
#pragma once
#include "toolkit/design_scale.h"
#include "toolkit/picture.h"

namespace lorvane {

// The embedded picture of that resource id as a control at that scale shows
// it: its design size in scaled pixels. Empty when there is no such picture.
Picture ControlArt(int resourceId, const DesignScale& scale);

}  // namespace lorvane
