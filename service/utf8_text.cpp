/*
 * Decodes and checks UTF-8, taking each sequence's length from its lead byte. CodePointAt tests
 * neither bounds nor continuation bytes, so IsValidUtf8 checks both before calling it.
 * ContainsCjkIdeograph makes no such checks and needs text already found valid.
 */
#include "service/utf8_text.h"

namespace lorvane::service {
namespace {

// Bytes after the lead byte, or -1 for a byte that cannot lead.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  // 0xC0 and 0xC1 could lead only overlong forms of ASCII, so they fall through to -1.
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

}  // namespace

CodePoint CodePointAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int more = ContinuationCount(lead);
  if (more <= 0) return {lead, 1};
  // Masks off the length bits: E8 AF 91 has more = 2 and mask 0x0F, and gives 0x8, then 0x22F,
  // then 0x8BD1.
  char32_t value = lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) value = (value << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return {value, static_cast<std::size_t>(more) + 1};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {  // the common case, taken quickly
      ++at;
      continue;
    }
    const int more = ContinuationCount(static_cast<unsigned char>(text[at]));
    // The remainder counts the lead byte too, so it must exceed more.
    if (more < 0 || text.size() - at <= static_cast<std::size_t>(more)) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return false;
    const CodePoint c = CodePointAt(text, at);
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), values past the end of Unicode (F4
    // 90 80 80 gives 0x110000) and surrogates.
    if (c.value < smallest[more] || c.value > 0x10FFFF || (c.value >= 0xD800 && c.value <= 0xDFFF)) return false;
    at += c.length;
  }
  return true;
}

bool IsCjkIdeograph(char32_t c) {
  // 0x3007, the ideographic zero, lies outside these blocks and is tested singly.
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3134F) || c == 0x3007;
}

bool ContainsCjkIdeograph(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint c = CodePointAt(text, at);
    if (IsCjkIdeograph(c.value)) return true;
    at += c.length;
  }
  return false;
}

}  // namespace lorvane::service
