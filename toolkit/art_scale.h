// The display scales the artwork is drawn for, and which one a DPI uses.
#pragma once
#include <iterator>

namespace lorvane {

// Percent of the 96-DPI design each set of pictures is drawn at.
inline constexpr int kArtScales[] = {100, 125, 150, 175, 200};

// The smallest drawn scale at or above the DPI's: art is only ever shrunk a
// little or shown as drawn, never stretched. Past 200 % the largest is used.
constexpr int ArtScaleFor(unsigned dpi) {
  for (const int scale : kArtScales)
    if (dpi * 100 <= static_cast<unsigned>(scale) * 96) return scale;
  return kArtScales[std::size(kArtScales) - 1];
}

// Resource id of a picture drawn at scale: the 100 % picture keeps its own id,
// the others follow it at steps of kScaledArtIdStep (125 % one step on).
// resources/resource_ids.h numbers them the same way.
inline constexpr int kScaledArtIdStep = 1000;
constexpr int ScaledArtId(int baseId, int scale) { return baseId + (scale - 100) / 25 * kScaledArtIdStep; }

}  // namespace lorvane
