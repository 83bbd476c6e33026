#include "toolkit/control_art.h"

#include "toolkit/embedded.h"

namespace lorvane {

Picture ControlArt(int resourceId, const DesignScale& scale) {
  // The embedded pictures are drawn for 96 DPI: stretched to the scale.
  Picture picture = Picture::FromBytes(EmbeddedFile(resourceId));
  if (picture.empty() || scale.dpi == kDesignDpi) return picture;
  return picture.Stretched(scale.Px(picture.width()), scale.Px(picture.height()));
}

}  // namespace lorvane
