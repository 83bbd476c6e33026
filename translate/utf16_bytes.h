// The clipboard's Unicode text arrives as UTF-16LE bytes; the service takes
// UTF-8. A lone surrogate (text cut inside a pair, or made by a program that
// got it wrong) becomes U+FFFD instead of vanishing or failing the capture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lorvane {

// The UTF-8 of UTF-16LE bytes up to the first NUL unit (or their end).
std::string Utf8FromUtf16Le(std::span<const std::uint8_t> bytes);

}  // namespace lorvane
