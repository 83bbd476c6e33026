/*
 * Converts text between a given code page and UTF-16, measuring the result first and then filling
 * a string of exactly that size. The named helpers only choose the code page. Empty input, or a
 * conversion that reports no length, gives an empty string.
 */
#include "toolkit/wide_text.h"

#include <windows.h>

namespace lorvane {

std::wstring ToUtf16(unsigned codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The explicit size means no terminating NUL is needed or counted: the GBK bytes D6 D0 measure
  // as 1 unit, U+4E2D.
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string FromUtf16(unsigned codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::wstring DesignText(std::string_view gbk) { return ToUtf16(kDesignCodePage, gbk); }

std::wstring FromUtf8(std::string_view utf8) { return ToUtf16(CP_UTF8, utf8); }

std::string ToUtf8(std::wstring_view wide) { return FromUtf16(CP_UTF8, wide); }

}  // namespace lorvane
