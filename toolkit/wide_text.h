// Conversions between the gadget's GBK texts (the ANSI code page), UTF-8 and
// the UTF-16 the wide file functions take, so users' file names with
// characters outside GBK's reach still open.
#pragma once
#include <string>
#include <string_view>

namespace lorvane {

// Any code page (CP_ACP, CP_UTF8, ...) to UTF-16 and back.
std::wstring ToUtf16(unsigned codePage, std::string_view text);
std::string FromUtf16(unsigned codePage, std::wstring_view wide);

// The ANSI code page's forms.
std::wstring Widen(std::string_view ansi);
std::string Narrow(std::wstring_view wide);

}  // namespace lorvane
