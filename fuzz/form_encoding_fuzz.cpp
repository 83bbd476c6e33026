// Any GBK bytes as the selected text: the encoded query holds only bytes a
// form value may carry, every escape is complete, and decoding it gives back
// the single-byte characters and the stand-in UTF-8 of the double-byte ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "translate/form_encoding.h"

namespace {

// A stand-in for the code page: every double-byte character becomes U+4E00,
// a lone lead byte U+FFFD.
std::string StandInUtf8(std::string_view ansiChar) { return ansiChar.size() == 2 ? "\xE4\xB8\x80" : "\xEF\xBF\xBD"; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower case is never written
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string encoded = lorvane::UrlEncodeUtf8(text, StandInUtf8);

  std::string decoded;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (c == '%') {
      if (i + 2 >= encoded.size()) std::abort();  // an escape cut short
      const int high = HexValue(encoded[i + 1]), low = HexValue(encoded[i + 2]);
      if (high < 0 || low < 0) std::abort();
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
      continue;
    }
    // Nothing that would end the value or the body goes out raw.
    if (c == '&' || c == '=' || c == '\r' || c == '\n' || (static_cast<unsigned char>(c) & 0x80)) std::abort();
    decoded += c;
  }

  std::string expected;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) & 0x80) {
      expected += StandInUtf8(text.substr(i, i + 1 < text.size() ? 2 : 1));
      i += 2;
    } else {
      expected += text[i++];
    }
  }
  if (decoded != expected) std::abort();
  return 0;
}
