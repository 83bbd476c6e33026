// Any bytes as the selected text's UTF-8: the encoded query holds only bytes
// a form value may carry, every escape is complete, and decoding it gives
// back the text byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "translate/form_encoding.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower case is never written
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string encoded = lorvane::UrlEncodeUtf8(text);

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

  if (decoded != text) std::abort();
  return 0;
}
