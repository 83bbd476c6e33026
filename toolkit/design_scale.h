// The one rule that turns a length of the designs, all drawn at 96 DPI, into
// pixels at a display's DPI. Everything the designs give in pixels goes
// through it, so the gadget looks the same at any scale.
#pragma once
#include <algorithm>

namespace lorvane {

inline constexpr int kDesignDpi = 96;

struct DesignRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const DesignRect&) const = default;
};

struct DesignScale {
  int dpi = kDesignDpi;

  // length × dpi / 96, rounded half away from zero (as MulDiv rounds), so a
  // negative offset is the mirror image of a positive one.
  constexpr int Px(int length) const {
    const long long scaled = static_cast<long long>(length) * dpi;
    const long long half = kDesignDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi : -((-scaled + half) / kDesignDpi));
  }
  // A length that must stay on screen, like the strip a hidden window leaves:
  // never below one pixel.
  constexpr int Strip(int length) const { return std::max(1, Px(length)); }
  // Font heights scale like any length; negative ones (character heights)
  // stay negative.
  constexpr int FontHeight(int height) const { return Px(height); }
  // Each of position and size on its own, so equal designs stay equal (every
  // bar as wide as the next).
  constexpr DesignRect Rect(const DesignRect& design) const {
    return {Px(design.x), Px(design.y), Px(design.width), Px(design.height)};
  }
  bool operator==(const DesignScale&) const = default;
};

}  // namespace lorvane
