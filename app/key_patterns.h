// Where the key poll meets the spectrum: a key's category picks the
// bar pattern it starts.
#pragma once
#include <optional>

#include "keysound/key_category.h"
#include "keysound/key_sound.h"
#include "spectrum/bar_patterns.h"

namespace lorvane {

// The pattern a key category starts; none for None.
std::optional<Pattern> PatternFor(KeyCategory category);

// The spectrum seen from the key poll.
class KeystrokeSpectrum final : public PatternStarter {
 public:
  explicit KeystrokeSpectrum(PatternSink& bars) : bars_(bars) {}
  bool SpectrumActive() const override { return bars_.Active(); }
  void StartPattern(KeyCategory category) override {
    if (const auto pattern = PatternFor(category)) bars_.Start(*pattern);
  }

 private:
  PatternSink& bars_;
};

}  // namespace lorvane
