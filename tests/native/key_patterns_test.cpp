#include "app/key_patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lorvane {
namespace {

struct RecordingBars final : PatternBars {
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
    // Fresh bars for each row, so the record holds that category's starts alone.
    RecordingBars bars;
    KeystrokeSpectrum spectrum(bars);
    spectrum.Start(c.category);
    EXPECT_EQ(bars.started, c.pattern ? std::vector<Pattern>{*c.pattern} : std::vector<Pattern>{});
  }
}

TEST(KeystrokeSpectrum, ReportsWhetherTheBarsAreShown) {
  RecordingBars bars;
  KeystrokeSpectrum spectrum(bars);
  EXPECT_TRUE(spectrum.Active());
  // The same spectrum must see the change, so it has to ask the bars at each call and not remember
  // the first answer.
  bars.active = false;
  EXPECT_FALSE(spectrum.Active());
}

}  // namespace
}  // namespace lorvane
