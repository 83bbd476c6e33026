// The whole screen as the snow sees it: the device context of the entire
// screen (GetDC with no window) over every monitor, held from creation to
// destruction by the thread that made it. Writes go to the screen without a reply (SetPixelV)
// and leave together at the end of the step. A single GetPixel is a round
// trip to the display (and, on a composed desktop, a wait for composition); a
// step reads about 375 pixels. So a step reads either the rows it needs with
// a few BitBlts into a DIB section (slices of about 500 KB each), or its
// pixels one by one, whichever the steps so far found cheaper: on a composed
// desktop one BitBlt costs about what one GetPixel does; under Wine a band of
// the whole 1920 x 1080 screen takes about 5 ms and 17 round trips, single
// reads about 20 ms.
#pragma once
#include <windows.h>

#include <cstdint>

#include "snow/snow_screen.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class ScreenDc final : public SnowScreen {
 public:
  // Screen round trips and pixels written, counted since the last EndStep.
  struct StepCost {
    int reads = 0;  // BitBlts of a band's slices and single GetPixel calls
    int writes = 0;
  };

  // How a step reads: the cheaper way so far, or always one way (to measure
  // and test each).
  enum class Reads { kCheaper, kBands, kSingles };

  // The size of the whole desktop, every monitor, is read once, here. The
  // flakes count from its top-left corner, which lies left of or above the
  // primary screen's when a monitor stands there.
  explicit ScreenDc(Reads reads = Reads::kCheaper);
  // Pixels still queued by this thread reach the screen before the stop's
  // repaint, or they would stay behind it. A read waits for every earlier
  // drawing call: GDI's batch on Windows, the display connection under Wine.
  ~ScreenDc() override { ::GetPixel(screen_.get(), 0, 0); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  ColorRef GetPixel(int x, int y) override;
  void SetPixel(int x, int y, ColorRef color) override;
  void BeginStep(int top, int bottom) override;
  void EndStep() override;

  // The cost of the last finished step.
  StepCost lastStep() const { return lastStep_; }
  bool lastStepReadBand() const { return lastBand_; }

 private:
  bool InBand(int x, int y) const { return copyBits_ && x >= 0 && x < width_ && y >= top_ && y <= bottom_; }

  WindowDc screen_;
  int width_;
  int height_;
  int sliceRows_;  // rows a single BitBlt copies
  Reads reads_;
  UniqueBitmap copy_;  // a top-down 32-bit DIB section of the whole screen
  UniqueMemoryDc copyDc_;
  std::uint32_t* copyBits_ = nullptr;
  int top_ = 0, bottom_ = -1;  // the rows copied for this step; none outside a step
  StepCost step_, lastStep_;
  bool lastBand_ = false;
  // What reads cost so far, in microseconds (averaged over recent steps), and
  // how many single reads a step makes.
  double bandRowUs_ = 0, singleReadUs_ = 0, singleReads_ = 400;
  double singleUsThisStep_ = 0;
  int singlesThisStep_ = 0;
  int stepsMade_ = 0;
};

}  // namespace lorvane
