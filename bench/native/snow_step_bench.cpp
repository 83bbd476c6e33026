#include <benchmark/benchmark.h>

#include "memory_screen.h"
#include "snow/snow_field.h"
#include "toolkit/random.h"

namespace lorvane {
namespace {

// One step of all 300 flakes on an in-memory 1920 × 1080 screen: dark, with a
// light window whose top edge the flakes settle on now and then.
void BM_StepAllFlakes(benchmark::State& state) {
  fakes::MemoryScreen screen(1920, 1080, 0x00302010);
  for (int y = 400; y < 800; ++y)
    for (int x = 300; x < 1500; ++x) screen.Paint(x, y, 0x00F0F0F0);
  screen.logWrites = false;
  ProcessRandom random(1);
  SnowField field;
  field.StartSnow(screen, random);
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 200 == 0) field.ChangeSnowWind();
    field.StepAllFlakes();
    benchmark::DoNotOptimize(field.snowFlakes[1]);
  }
}
BENCHMARK(BM_StepAllFlakes);

}  // namespace
}  // namespace lorvane
