/*
 * Turns a form body into a map of decoded pairs. ParseFormBody cuts the body at "&" and each pair
 * at its first "=" before Decode touches either half, so an escaped %26 or %3D stays part of the
 * text. One bad escape discards the whole result.
 */
#include "service/form_body.h"

namespace lorvane::service {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '+') {
      decoded += ' ';
    } else if (text[at] != '%') {
      decoded += text[at];
    } else {
      // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it before the
      // reads.
      if (at + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[at + 1]), low = HexValue(text[at + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      at += 2;
    }
  }
  return decoded;
}

}  // namespace

std::optional<std::map<std::string, std::string, std::less<>>> ParseFormBody(std::string_view body) {
  std::map<std::string, std::string, std::less<>> pairs;
  while (!body.empty()) {
    const std::size_t end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    auto key = Decode(pair.substr(0, equals));
    // A pair without "=" gets an empty value; npos + 1 would wrap to 0 and return the key.
    auto value = Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    if (!key || !value) return std::nullopt;
    pairs.emplace(std::move(*key), std::move(*value));
  }
  return pairs;
}

}  // namespace lorvane::service
