// The key-poll tick's own work, without the system calls behind the interfaces.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "alloc_counter.h"
#include "keysound/key_category.h"
#include "keysound/key_detector.h"
#include "keysound/key_sound.h"
#include "keysound/sound_choices.h"
#include "keysound/sound_path.h"

namespace lorvane {
namespace {

// Returns fixed states; a fresh key stays fresh, so every call finds it.
class FixedKeys final : public KeyStateSource {
 public:
  explicit FixedKeys(int freshVk = -1) {
    if (freshVk >= 0) states_[freshVk] = -32767;
  }
  short Query(int vk) override { return states_[vk]; }

 private:
  std::array<short, 256> states_{};
};

class FixedChecks final : public MenuChecks {
 public:
  bool IsChecked(SoundItem item) const override { return item == SoundItem::Nature; }
  void SetChecked(SoundItem, bool) override {}
};

struct EmptyList final : NameList {
  int Count() const override { return 0; }
  std::size_t TextAt(int, wchar_t*, std::size_t) const override { return 0; }
};

struct SilentPlayer final : SoundPlayer {
  void Play(const wchar_t* path) override { benchmark::DoNotOptimize(path); }
};

struct SpectrumOff final : KeystrokeBars {
  bool Active() const override { return false; }
  void Start(KeyCategory) override {}
};

struct NoRandom final : RandomSource {
  int Uniform(int lo, int) override { return lo; }
  void Reseed() override {}
};

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_DetectPressedKey_NoKey(benchmark::State& state) {
  FixedKeys keys;
  const std::size_t before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(DetectPressedKey(keys));
  ReportAllocations(state, before);
}
BENCHMARK(BM_DetectPressedKey_NoKey);

// Detect, categorise and build the theme path: what a tick does before it
// hands the path to the player.
void BM_DetectCategoriseBuildPath_KeyA(benchmark::State& state) {
  FixedKeys keys('A');
  SoundPath path;
  const std::size_t before = AllocationCount();
  for (auto _ : state) {
    const KeyCategory category = CategoryOf(DetectPressedKey(keys));
    BuildSoundPath(path, L"C:\\Program Files\\Lorvane", "Nature", SoundFileOf(category));
    benchmark::DoNotOptimize(path.text);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_DetectCategoriseBuildPath_KeyA);

// The whole tick through KeySound, spectrum off, Nature checked.
void BM_PlayKeySound(benchmark::State& state) {
  FixedKeys keys(state.range(0) ? 'A' : -1);
  FixedChecks checks;
  EmptyList folders, files;
  SilentPlayer player;
  SpectrumOff patterns;
  NoRandom random;
  KeySound keySound(L"C:\\Program Files\\Lorvane", keys, checks, folders, files, player, patterns, random);
  const std::size_t before = AllocationCount();
  for (auto _ : state) keySound.PlayKeySound();
  ReportAllocations(state, before);
}
BENCHMARK(BM_PlayKeySound)->ArgName("keyA")->Arg(0)->Arg(1);

}  // namespace
}  // namespace lorvane
