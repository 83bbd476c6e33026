// The one way text crosses into Windows: the designs' captions are GBK bytes
// (the sources are compiled with a GBK execution character set), and every
// window, menu and message box takes UTF-16. They are converted with code
// page 936 itself, never the ANSI code page, so an English or Japanese
// Windows shows the same Chinese. UTF-8 is what the translation service and
// the selection travel as.
#pragma once
#include <string>
#include <string_view>

namespace lorvane {

// GBK, the code page of the designs' texts.
inline constexpr unsigned kDesignCodePage = 936;

// Any code page (936, CP_UTF8, ...) to UTF-16 and back.
std::wstring ToUtf16(unsigned codePage, std::string_view text);
std::string FromUtf16(unsigned codePage, std::wstring_view wide);

// A design's text (GBK) as the system shows it.
std::wstring DesignText(std::string_view gbk);

// UTF-8 and UTF-16; an unpaired surrogate becomes U+FFFD.
std::wstring FromUtf8(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

}  // namespace lorvane
