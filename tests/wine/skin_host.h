// A plain top-level window painted one solid colour, with push buttons on it,
// for the skinned-control tests; and a look at a button's composed face.
#pragma once
#include <windows.h>

#include "toolkit/win_handles.h"

namespace lorvane::testing_support {

inline constexpr COLORREF kHostColor = RGB(0, 160, 0);

class SkinHost {
 public:
  SkinHost();
  HWND window() const { return window_.get(); }
  // A standard push button on the host (or on parent when given).
  HWND AddButton(int x, int y, int width, int height, HWND parent = nullptr) const;
  // Shows the host and lets it and its children paint.
  void Paint() const;

  static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  UniqueWindow window_;
};

// The face a button composes now, read back from a memory bitmap that was
// filled with magenta first (magenta left = nothing drawn there).
class ComposedFace {
 public:
  explicit ComposedFace(HWND button);
  COLORREF at(int x, int y) const { return GetPixel(dc_.get(), x, y); }

 private:
  UniqueBitmap bitmap_;
  UniqueMemoryDc dc_;  // goes first, with the bitmap selected into it
};

inline constexpr COLORREF kNothingDrawn = RGB(255, 0, 255);

}  // namespace lorvane::testing_support
