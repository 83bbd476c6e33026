// Where the key tick meets the spectrum: a key's category picks the
// bar pattern it starts.
#pragma once
#include <optional>

#include "keysound/key_category.h"
#include "keysound/key_sound.h"
#include "spectrum/bar_patterns.h"

namespace lorvane {

// The pattern a key category starts; none for None.
std::optional<Pattern> PatternFor(KeyCategory category);

// The spectrum seen from the key tick.
class KeystrokeSpectrum final : public KeystrokeBars {
 public:
  explicit KeystrokeSpectrum(PatternBars& bars) : bars_(bars) {}
  bool Active() const override { return bars_.Active(); }
  void Start(KeyCategory category) override {
    if (const auto pattern = PatternFor(category)) bars_.Start(*pattern);
  }

 private:
  PatternBars& bars_;
};

}  // namespace lorvane
