// Conversions between the ANSI code page (GBK), UTF-16 and UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace lorvane {

std::wstring AnsiToUtf16(std::string_view ansi);
// The UTF-8 bytes of one ANSI character (one or two bytes).
std::string AnsiCharToUtf8(std::string_view ansiChar);
// A UTF-8 reply as GBK; characters GBK cannot hold become the converter's default character.
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace lorvane
