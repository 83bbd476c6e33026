#include "toolkit/face_composer.h"

#include "toolkit/win_handles.h"

namespace lorvane {

UniqueBitmap CreateFaceBitmap(HDC like, int width, int height) {
  if (width <= 0 || height <= 0) return UniqueBitmap();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, like the screen
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return UniqueBitmap(CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

void ComposeOffscreen(HDC target, int width, int height, const std::function<void(HDC)>& draw) {
  if (!target || width <= 0 || height <= 0) return;
  UniqueMemoryDc memory(CreateCompatibleDC(target));
  UniqueBitmap face = CreateFaceBitmap(target, width, height);
  if (!memory || !face) return;
  {
    SelectedObject selected(memory.get(), face.get());
    draw(memory.get());
    BitBlt(target, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
  }
}

}  // namespace lorvane
