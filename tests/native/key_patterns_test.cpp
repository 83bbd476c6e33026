#include "app/key_patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lorvane {
namespace {

struct RecordingSink final : PatternSink {
  bool Active() const override { return active; }
  void Start(Pattern pattern) override { started.push_back(pattern); }
  bool active = true;
  std::vector<Pattern> started;
};

TEST(KeystrokeSpectrum, EachNamedCategoryStartsItsPatternAndNoKeyNone) {
  struct Case {
    KeyCategory category;
    std::optional<Pattern> pattern;
  };
  const Case cases[] = {
      {KeyCategory::Space, Pattern::Space},         {KeyCategory::Enter, Pattern::Enter},
      {KeyCategory::Backspace, Pattern::Backspace}, {KeyCategory::Tab, Pattern::Tab},
      {KeyCategory::Ordinary, Pattern::Letter},     {KeyCategory::None, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    RecordingSink sink;
    KeystrokeSpectrum spectrum(sink);
    spectrum.StartPattern(c.category);
    EXPECT_EQ(sink.started, c.pattern ? std::vector<Pattern>{*c.pattern} : std::vector<Pattern>{});
  }
}

TEST(KeystrokeSpectrum, ReportsWhetherTheBarsAreShown) {
  RecordingSink sink;
  KeystrokeSpectrum spectrum(sink);
  EXPECT_TRUE(spectrum.SpectrumActive());
  sink.active = false;
  EXPECT_FALSE(spectrum.SpectrumActive());
}

}  // namespace
}  // namespace lorvane
