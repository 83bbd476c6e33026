/*
 * Maps key categories to bar patterns; ordinary keys share Letter, and None gives nothing, so
 * KeystrokeSpectrum::Start leaves the bars alone.
 */
#include "app/key_patterns.h"

namespace lorvane {

std::optional<Pattern> PatternFor(KeyCategory category) {
  switch (category) {
    case KeyCategory::Space: return Pattern::Space;
    case KeyCategory::Enter: return Pattern::Enter;
    case KeyCategory::Backspace: return Pattern::Backspace;
    case KeyCategory::Tab: return Pattern::Tab;
    case KeyCategory::Ordinary: return Pattern::Letter;
    case KeyCategory::None: break;
  }
  // Also reached by a value outside the cases above.
  return std::nullopt;
}

}  // namespace lorvane
