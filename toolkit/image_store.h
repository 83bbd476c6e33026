// The images the toolkit loaded itself for its controls. Each remembers the
// windows that have held it; it is released once the last of them is gone,
// so an image is never released while a window may still draw it. Images a
// caller passes in stay the caller's and are never released here.
#pragma once
#include <windows.h>

#include <cstddef>

#include "toolkit/memory_stream.h"

namespace lorvane {

// Takes an image over; returns the pointer the controls' properties hold.
Gdiplus::GpImage* KeepToolkitImage(LoadedImage image);
// Notes that a window holds the image (nothing happens for foreign images).
// An image of ours nobody holds is released at once.
void NoteImageHolder(Gdiplus::GpImage* image, HWND window, bool held);
// The window is being destroyed: releases the images only it held.
void ReleaseImagesHeldBy(HWND window);
// How many images the toolkit keeps alive now.
std::size_t ToolkitImageCount();

}  // namespace lorvane
