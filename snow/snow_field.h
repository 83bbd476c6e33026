// The snow's flakes and their arithmetic: 300 one-pixel flakes in three speed
// layers, drifting with a wind, each remembering the pixel it covers and
// settling into a small heap where the pixel below it is clearly brighter.
// Flakes are screen pixels at any display scale: snow reads and writes the
// screen's own pixels, and a one-pixel flake stays one pixel at 150 %.
#pragma once
#include <cstdint>
#include <vector>

#include "snow/snow_screen.h"
#include "toolkit/random.h"

namespace lorvane {

inline constexpr int kSnowFlakeCount = 300;

struct SnowFlake {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A table indexed 1 to size: a flake's index is its layer (index mod 3).
template <typename T>
class TableFromOne {
 public:
  T& operator[](int index) { return items_.at(static_cast<std::size_t>(index - 1)); }
  const T& operator[](int index) const { return items_.at(static_cast<std::size_t>(index - 1)); }
  int size() const { return static_cast<int>(items_.size()); }
  void Replace(int size, T value) { items_.assign(static_cast<std::size_t>(size), value); }

 private:
  std::vector<T> items_;
};

// k from 1 to 1000, divided by 1000: never 0, exactly 1.0 once in a thousand.
double RandomUnit(RandomSource& random);

class SnowField {
 public:
  // The tables are empty until the first start.
  SnowField() = default;

  // Reads the screen's size, makes fresh tables, places every flake at a
  // random pixel (remembering it, painting nothing) and draws a wind. The
  // screen and the random source are used by every call until the next start.
  void StartSnow(SnowScreen& screen, RandomSource& random);

  // A new wind (±2r ± 1) and fall speed (1.501 to 2.5).
  void ChangeSnowWind();
  // One step of every flake, index 1 to 300 in order.
  void StepAllFlakes();
  // One step of flake i: erase, move, then fall, settle or respawn.
  void StepFlake(int i);
  // Puts flake i at a random column of rows 0 to 2, painting nothing.
  void RespawnFlake(int i);
  // How much brighter the pixel below flake i (in the direction it moves) is
  // than the pixel under it; 0 when a falling flake is there.
  std::int32_t FlakeContrast(int i) const;

  TableFromOne<SnowFlake> snowFlakes;
  TableFromOne<ColorRef> snowSavedColors;
  std::int32_t snowScreenWidth = 0;
  std::int32_t snowScreenHeight = 0;
  double snowWind = 0;
  double snowFall = 0;
  // The displacement of the flake being stepped, read by FlakeContrast.
  double snowStepX = 0;
  double snowStepY = 0;

 private:
  void Settle(int i);

  SnowScreen* screen_ = nullptr;
  RandomSource* random_ = nullptr;
};

}  // namespace lorvane
