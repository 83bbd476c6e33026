/*
 * Builds the pieces of a form body: the escaped query, a seconds count worked out by calendar
 * arithmetic alone, and a direction suffix. The body builder joins its arguments as given, so the
 * query must be encoded beforehand.
 */
#include "translate/form_encoding.h"

#include <cstring>

namespace lorvane {
namespace {

constexpr char kEscaped[] = "`~!@#$%^&*()-_=+[{]};:'\\|,<.>/?\"\r\n\t";
static_assert(sizeof(kEscaped) - 1 == 35);

// Takes an unsigned byte so that the shift yields an index from 0 to 15: E4 gives 14 and 4, hence
// "%E4".
void AppendPercent(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end; January and February belong
  // to the year before.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first: -1 gives era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 × 146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::string UrlEncodeUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 3);
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0x80) || (byte != 0 && std::memchr(kEscaped, byte, sizeof(kEscaped) - 1)))
      AppendPercent(out, byte);
    else
      out += c;
  }
  return out;
}

std::int64_t SecondsSince1970At8(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // 1970-01-01 08:00:00 gives 0 + 28800 - 28800 = 0; earlier times come out negative.
  return days * 86400 + hour * 3600 + minute * 60 + second - 8 * 3600;
}

std::string TranslationBody(std::string_view encodedQuery, std::int64_t seconds, std::string_view directionSuffix) {
  std::string body = "ie=utf-8&source=txt&query=";
  body += encodedQuery;
  body += "&t=";
  body += std::to_string(seconds);
  body += "555";
  body += directionSuffix;
  return body;
}

const char* DirectionSuffixFor(int comboIndex) {
  switch (comboIndex) {
    case 0: return "&from=auto&to=auto";
    case 1: return "&from=zh&to=en";
    case 2: return "&from=en&to=zh";
    default: return nullptr;
  }
}

}  // namespace lorvane
