/*
 * Draws a face into a temporary bitmap and copies it over; a null target, an empty size or a
 * failed allocation draws nothing.
 */
#include "toolkit/face_composer.h"

#include "toolkit/win_handles.h"

namespace lorvane {

void ComposeOffscreen(HDC target, int width, int height, const std::function<void(HDC)>& draw) {
  if (!target || width <= 0 || height <= 0) return;
  UniqueMemoryDc memory(CreateCompatibleDC(target));
  UniqueBitmap face(CreateCompatibleBitmap(target, width, height));
  if (!memory || !face) return;
  {
    // The selection must end before face is destroyed, since GDI does not delete a bitmap still
    // selected into a DC.
    SelectedObject selected(memory.get(), face.get());
    draw(memory.get());
    BitBlt(target, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
  }
}

}  // namespace lorvane
