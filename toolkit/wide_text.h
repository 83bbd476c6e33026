// Conversions between the gadget's GBK texts (the ANSI code page) and the
// UTF-16 the wide file functions take, so users' file names with characters
// outside GBK's reach still open.
#pragma once
#include <string>
#include <string_view>

namespace lorvane {

std::wstring Widen(std::string_view ansi);
std::string Narrow(std::wstring_view wide);

}  // namespace lorvane
