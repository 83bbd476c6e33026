#include "service/chinese_numbers.h"

#include <array>

#include "service/utf8_text.h"

namespace lorvane::service {
namespace {

struct Numeral {
  char32_t character;
  std::uint64_t value;
  bool unit;  // 十, 百, ... multiply what comes before them
};
constexpr Numeral kNumerals[] = {
    {U'零', 0, false},    {U'〇', 0, false},        {U'一', 1, false}, {U'二', 2, false},  {U'两', 2, false},
    {U'三', 3, false},    {U'四', 4, false},        {U'五', 5, false}, {U'六', 6, false},  {U'七', 7, false},
    {U'八', 8, false},    {U'九', 9, false},        {U'十', 10, true}, {U'百', 100, true}, {U'千', 1000, true},
    {U'万', 10000, true}, {U'亿', 100000000, true},
};

constexpr std::array<std::string_view, 11> kCardinals = {"zero", "one",   "two",   "three", "four", "five",
                                                         "six",  "seven", "eight", "nine",  "ten"};
constexpr std::array<std::string_view, 11> kOrdinals = {"zeroth", "first",   "second", "third", "fourth", "fifth",
                                                        "sixth",  "seventh", "eighth", "ninth", "tenth"};

// Far beyond any count a sentence states, and far from overflow.
constexpr std::uint64_t kLargest = 1'000'000'000'000'000ULL;

const Numeral* NumeralOf(char32_t c) {
  for (const Numeral& n : kNumerals)
    if (n.character == c) return &n;
  return nullptr;
}

std::optional<std::uint64_t> DigitsValue(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

}  // namespace

bool IsChineseNumeral(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint c = CodePointAt(text, at);
    if (!NumeralOf(c.value)) return false;
    at += c.length;
  }
  return !text.empty();
}

std::optional<std::uint64_t> NumberValue(std::string_view text) {
  if (const auto digits = DigitsValue(text)) return digits;
  if (!IsChineseNumeral(text)) return std::nullopt;
  bool anyUnit = false;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const CodePoint c = CodePointAt(text, at);
    anyUnit = anyUnit || NumeralOf(c.value)->unit;
    at += c.length;
  }
  if (!anyUnit) {
    if (characters > 15) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t at = 0; at < text.size();) {
      const CodePoint c = CodePointAt(text, at);
      value = value * 10 + NumeralOf(c.value)->value;
      at += c.length;
    }
    return value;
  }
  // high: what 亿 closed; wan: what 万 closed below it; section: below 万;
  // digit: waiting for its unit ("三十": 3, then 十).
  std::uint64_t high = 0, wan = 0, section = 0, digit = 0;
  std::uint64_t lastUnit = 0;  // the unit just before, if no 零 came since
  bool pending = false;
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint c = CodePointAt(text, at);
    at += c.length;
    const Numeral& n = *NumeralOf(c.value);
    if (!n.unit) {
      if (pending) return std::nullopt;  // two digits in a row beside units: "三二十"
      digit = n.value;
      pending = n.value != 0;
      if (n.value == 0) lastUnit = 0;
      continue;
    }
    if (n.value < 10000) {
      section += (pending ? digit : 1) * n.value;  // "十二": a bare 十 is one ten
    } else {
      section += digit;
      // 万 and 亿 multiply everything below their own rank: 一万亿 is 10^12.
      std::uint64_t below = section + wan + (n.value == 10000 ? 0 : high);
      if (below == 0) below = 1;  // "万" alone
      if (below > kLargest / n.value) return std::nullopt;
      if (n.value == 10000) {
        wan = below * n.value;
      } else {
        high = below * n.value;
        wan = 0;
      }
    }
    section = n.value < 10000 ? section : 0;
    lastUnit = n.value;
    digit = 0;
    pending = false;
  }
  // 一千五 is 1500 and 两万五 25000: a last digit right after a unit counts
  // the unit below it (after 十, the ones).
  if (pending && lastUnit >= 100) digit *= lastUnit / 10;
  return high + wan + section + digit;
}

std::string CardinalText(std::uint64_t value) {
  return value < kCardinals.size() ? std::string(kCardinals[value]) : std::to_string(value);
}

std::string OrdinalText(std::uint64_t value) {
  if (value < kOrdinals.size()) return std::string(kOrdinals[value]);
  const std::uint64_t lastTwo = value % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (value % 10 == 1) suffix = "st";
    if (value % 10 == 2) suffix = "nd";
    if (value % 10 == 3) suffix = "rd";
  }
  return std::to_string(value) + suffix;
}

}  // namespace lorvane::service
