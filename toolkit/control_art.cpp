#include "toolkit/control_art.h"

#include "toolkit/embedded.h"
#include "toolkit/image_size.h"

namespace lorvane {

Picture ControlArt(int resourceId, const DesignScale& scale) {
  // Drawn for a few scales: the nearest at or above this one, shrunk to the
  // control's scaled size where that differs (past 200 % the 200 % art grows).
  Picture picture = Picture::FromBytes(EmbeddedArt(resourceId, static_cast<unsigned>(scale.dpi)));
  if (picture.empty() || scale.dpi == kDesignDpi) return picture;
  const auto design = DeclaredImageSize(EmbeddedFile(resourceId));
  if (!design) return picture;
  const int width = scale.Px(static_cast<int>(design->width));
  const int height = scale.Px(static_cast<int>(design->height));
  if (picture.width() == width && picture.height() == height) return picture;
  return picture.Stretched(width, height);
}

}  // namespace lorvane
