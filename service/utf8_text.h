// UTF-8 text as the service reads it: validity, code points, Chinese script.
#pragma once
#include <cstddef>
#include <string_view>

namespace lorvane::service {

bool IsValidUtf8(std::string_view text);

// The code point that starts at text[at] and its length in bytes; text is
// valid UTF-8.
struct CodePoint {
  char32_t value;
  std::size_t length;
};
CodePoint CodePointAt(std::string_view text, std::size_t at);

// A CJK ideograph (the unified blocks, their extensions and compatibility forms).
bool IsCjkIdeograph(char32_t c);
bool ContainsCjkIdeograph(std::string_view text);

}  // namespace lorvane::service
