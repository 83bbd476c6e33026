// What the snow needs of a screen: its size and single pixels, as COLORREF
// values (0x00BBGGRR). Off the screen, GetPixel reads kInvalidColor and
// SetPixel does nothing. A step's reads and writes come between BeginStep
// and EndStep, so that a real screen can read the rows they touch at once
// and send the writes together.
#pragma once
#include <cstdint>

namespace lorvane {

using ColorRef = std::uint32_t;

inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;       // CLR_INVALID: off the screen
inline constexpr ColorRef kFallingFlakeColor = 0x00FEFFFEu;  // RGB(254, 255, 254)
inline constexpr ColorRef kHeapColor = 0x00FFDDDDu;          // RGB(221, 221, 255): above and left
inline constexpr ColorRef kHeapRightColor = 0x00FFFFFFu;     // RGB(255, 255, 255)

class SnowScreen {
 public:
  virtual ~SnowScreen() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual ColorRef GetPixel(int x, int y) = 0;
  virtual void SetPixel(int x, int y, ColorRef color) = 0;
  // Rows top to bottom (inclusive) hold every pixel the step reads, unless
  // the screen changes under it.
  virtual void BeginStep(int /*top*/, int /*bottom*/) {}
  // The step's writes have reached the screen.
  virtual void EndStep() {}
};

}  // namespace lorvane
