#include "snow/snow_field.h"

#include <algorithm>
#include <cmath>

namespace lorvane {
namespace {

constexpr double kEpsilon = 0.0000001;
constexpr double kSettleChance = 0.25;  // one draw in four may settle
constexpr std::int32_t kSettleContrast = 20;
// The fastest layer falls 3 × snowFall (at most 2.5) pixels a step, truncated.
constexpr std::int32_t kMaxFallRows = 7;
constexpr std::int32_t kRespawnRows = 2;

// Conversions from floating point truncate toward zero, as the cast does.
std::int32_t Truncate(double value) { return static_cast<std::int32_t>(value); }

int Channel(ColorRef color, int byte) { return static_cast<int>((color >> (8 * byte)) & 0xFF); }

}  // namespace

double RandomUnit(RandomSource& random) { return random.Uniform(1, 1000) / 1000.0; }

void SnowField::StartSnow(SnowScreen& screen, RandomSource& random) {
  screen_ = &screen;
  random_ = &random;
  snowScreenWidth = screen.Width();
  snowScreenHeight = screen.Height();
  snowFlakes.Replace(kSnowFlakeCount, SnowFlake{});
  snowSavedColors.Replace(kSnowFlakeCount, 0);
  screen.BeginStep(0, snowScreenHeight - 1);  // flakes start anywhere
  for (int i = 1; i <= kSnowFlakeCount; ++i) {
    SnowFlake& flake = snowFlakes[i];
    flake.x = Truncate(RandomUnit(random) * snowScreenWidth);
    flake.y = Truncate(RandomUnit(random) * snowScreenHeight);
    snowSavedColors[i] = screen.GetPixel(flake.x, flake.y);
  }
  screen.EndStep();
  ChangeSnowWind();
}

void SnowField::ChangeSnowWind() {
  const double r = RandomUnit(*random_);
  const double halfSign = random_->Uniform(1, 2) == 1 ? 0.5 : -0.5;
  const double sign = random_->Uniform(1, 2) == 1 ? 1.0 : -1.0;
  snowWind = r * halfSign * 4 + sign;
  snowFall = RandomUnit(*random_) + 1.5;
}

void SnowField::StepAllFlakes() {
  // A step reads where flakes land (at most kMaxFallRows below where they
  // are), the row below that, and rows 0 to 2 where they start again.
  std::int32_t bottom = kRespawnRows;
  for (int i = 1; i <= snowFlakes.size(); ++i) bottom = std::max(bottom, snowFlakes[i].y + kMaxFallRows + 1);
  screen_->BeginStep(0, std::min(bottom, snowScreenHeight - 1));
  for (int i = 1; i <= kSnowFlakeCount; ++i) StepFlake(i);
  screen_->EndStep();
}

void SnowField::StepFlake(int i) {
  SnowFlake& flake = snowFlakes[i];
  ColorRef& saved = snowSavedColors[i];
  // A pixel that showed another falling flake is not the screen's own colour.
  if (saved != kFallingFlakeColor) screen_->SetPixel(flake.x, flake.y, saved);

  const int layer = i % 3;
  snowStepX = (RandomUnit(*random_) * 2 - 1) + snowWind * layer;
  snowStepY = snowFall * (layer + 1);
  flake.x = Truncate(flake.x + snowStepX);
  flake.y = Truncate(flake.y + snowStepY);

  saved = screen_->GetPixel(flake.x, flake.y);
  if (saved == kInvalidColor) {  // left the screen
    RespawnFlake(i);
    return;
  }
  if (saved == kFallingFlakeColor) return;

  const double u = RandomUnit(*random_);
  const bool keepsFalling = u - kSettleChance > kEpsilon || FlakeContrast(i) < kSettleContrast;
  if (keepsFalling)
    screen_->SetPixel(flake.x, flake.y, kFallingFlakeColor);
  else
    Settle(i);
}

// The heap stays until the screen repaints there; the flake starts again.
void SnowField::Settle(int i) {
  const SnowFlake& flake = snowFlakes[i];
  screen_->SetPixel(flake.x, flake.y - 1, kHeapColor);
  screen_->SetPixel(flake.x - 1, flake.y, kHeapColor);
  screen_->SetPixel(flake.x + 1, flake.y, kHeapRightColor);
  RespawnFlake(i);
}

void SnowField::RespawnFlake(int i) {
  SnowFlake& flake = snowFlakes[i];
  flake.x = Truncate(RandomUnit(*random_) * snowScreenWidth);
  flake.y = Truncate(RandomUnit(*random_) * 2);
  snowSavedColors[i] = screen_->GetPixel(flake.x, flake.y);
}

std::int32_t SnowField::FlakeContrast(int i) const {
  const SnowFlake& flake = snowFlakes[i];
  const std::int32_t ratio = std::fabs(snowStepY) > kEpsilon ? Truncate(snowStepX / snowStepY) : 2;
  // Straight down, below-right for a steep drift right, else below-left
  // (ratio 1 included).
  const int probeX = ratio == 0 ? flake.x : ratio >= 2 ? flake.x + 1 : flake.x - 1;
  const ColorRef probe = screen_->GetPixel(probeX, flake.y + 1);
  if (probe == kFallingFlakeColor) return 0;
  // Off the screen the probe reads kInvalidColor, whose channels count as white.
  const ColorRef under = snowSavedColors[i];
  int difference = 0;
  for (int byte = 0; byte < 3; ++byte) difference += Channel(probe, byte) - Channel(under, byte);
  return difference / 3;  // integer division truncates toward zero
}

}  // namespace lorvane
