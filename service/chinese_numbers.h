// Numbers written in Chinese numerals or digits, read as an English text
// writes them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lorvane::service {

// Whether every character of the text is a Chinese numeral (一 ... 九, 零,
// 〇, 两, 十, 百, 千, 万, 亿).
bool IsChineseNumeral(std::string_view text);

// The value of a number in Chinese numerals ("三十二" 32, "一千零五" 1005,
// "两万" 20000; digit by digit without units: "一九八九" 1989) or in ASCII
// digits. Nothing for other text or a value too large to read.
std::optional<std::uint64_t> NumberValue(std::string_view text);

// "one" ... "ten", then digits: 32, 1989.
std::string CardinalText(std::uint64_t value);

// "first" ... "tenth", then 11th, 22nd, 103rd.
std::string OrdinalText(std::uint64_t value);

}  // namespace lorvane::service
