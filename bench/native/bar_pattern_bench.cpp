#include <benchmark/benchmark.h>

#include "spectrum/bar_motion.h"
#include "spectrum/bar_patterns.h"
#include "toolkit/random.h"

namespace lorvane {
namespace {

// One keystroke's bar moves on the model. The model is put back at rest each
// iteration (23 stores) so the tops do not run off towards overflow.
void BM_ApplyPattern(benchmark::State& state, Pattern pattern) {
  BarModel bars;
  ProcessRandom random(1);
  for (auto _ : state) {
    bars.Reset();
    ApplyPattern(pattern, bars, random);
    benchmark::DoNotOptimize(bars);
  }
}
BENCHMARK_CAPTURE(BM_ApplyPattern, Space, Pattern::Space);
BENCHMARK_CAPTURE(BM_ApplyPattern, Enter, Pattern::Enter);
BENCHMARK_CAPTURE(BM_ApplyPattern, Backspace, Pattern::Backspace);
BENCHMARK_CAPTURE(BM_ApplyPattern, Tab, Pattern::Tab);
BENCHMARK_CAPTURE(BM_ApplyPattern, Letter, Pattern::Letter);

// One sinking step with every bar lifted (23 draws) and with all at rest.
void BM_CalmBars(benchmark::State& state) {
  const bool lifted = state.range(0) != 0;
  BarModel bars;
  ProcessRandom random(1);
  for (auto _ : state) {
    if (lifted)
      for (int bar = 1; bar <= kBarCount; ++bar) bars.SetTop(bar, kCeilingTop);
    CalmBars(bars, random);
    benchmark::DoNotOptimize(bars);
  }
}
BENCHMARK(BM_CalmBars)->ArgName("lifted")->Arg(0)->Arg(1);

}  // namespace
}  // namespace lorvane
