// The translation request's form body: the source text percent-encoded as
// UTF-8, the time value and the direction.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lorvane {

// Percent-encodes a UTF-8 text for the body: every byte of a character
// beyond ASCII and the 35 listed punctuation and control bytes as %XX, every
// other byte as it is.
std::string UrlEncodeUtf8(std::string_view utf8);

// Seconds from 1970-01-01 08:00:00 to the given local clock time, both taken
// as clock times (on a UTC+8 machine: the Unix time).
std::int64_t SecondsSince1970At8(int year, int month, int day, int hour, int minute, int second);

// "ie=utf-8&source=txt&query=" + encoded + "&t=" + seconds + "555" + directionSuffix.
std::string TranslationBody(std::string_view encodedQuery, std::int64_t seconds, std::string_view directionSuffix);

// The direction of the popup's combo box entry; nullptr leaves the suffix as it is.
const char* DirectionSuffixFor(int comboIndex);

}  // namespace lorvane
