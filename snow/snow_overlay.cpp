#include "snow/snow_overlay.h"

#include <windows.h>

#include "snow/screen_dpi.h"
#include "snow/snow_schedule.h"

namespace lorvane {
namespace {

// On the snow thread, after its last step. Every window repaints, frames
// included, and the desktop erases its background: flakes settle on title
// bars, borders and the bare desktop, which a plain invalidation of the client
// areas would leave. (Windows' InvalidateRect with no window does all this;
// Wine's does not.)
void WipeSnow() { RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN); }

}  // namespace

SnowOverlay::SnowOverlay(Timer& drawTimer, Timer& windTimer, RandomSource& sharedRandom)
    : drawTimer_(drawTimer),
      windTimer_(windTimer),
      sharedRandom_(sharedRandom),
      runner_(OpenScreenInItsPixels, WipeSnow) {}

void SnowOverlay::StartSnow() {
  sharedRandom_.Reseed();
  runner_.Start();
  drawTimer_.SetInterval(kSnowStepMs);
  windTimer_.SetInterval(kSnowWindMs);
}

void SnowOverlay::StopSnow() {
  runner_.RequestStop();
  drawTimer_.SetInterval(0);
  windTimer_.SetInterval(0);
}

void SnowOverlay::StopSnowAndWait() {
  runner_.StopAndWait();
  drawTimer_.SetInterval(0);
  windTimer_.SetInterval(0);
}

}  // namespace lorvane
