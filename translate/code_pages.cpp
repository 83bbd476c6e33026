/*
 * Converts between the ANSI code page and UTF-8 by way of UTF-16, which the Windows conversion
 * calls require on one side.
 */
#include "translate/code_pages.h"

#include <windows.h>

#include "toolkit/wide_text.h"

namespace lorvane {

std::wstring AnsiToUtf16(std::string_view ansi) { return ToUtf16(CP_ACP, ansi); }

std::string AnsiCharToUtf8(std::string_view ansiChar) { return FromUtf16(CP_UTF8, AnsiToUtf16(ansiChar)); }

std::string Utf8ToAnsi(std::string_view utf8) { return FromUtf16(CP_ACP, ToUtf16(CP_UTF8, utf8)); }

}  // namespace lorvane
