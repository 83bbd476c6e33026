// One translation: the source text as a form body, posted to the service,
// and what the reply says the result box should show.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "translate/form_encoding.h"

namespace lorvane {

inline constexpr char kTranslationPath[] = "/transcontent";

// What a translation needs of the system: conversions, the clock and the exchange.
struct TranslationIo {
  AnsiCharToUtf8Fn ansiCharToUtf8;
  std::function<std::string(std::string_view utf8)> utf8ToAnsi;
  std::function<std::int64_t()> secondsSince1970At8;
  // Posts the body to the URL; the reply's bytes, empty for no reply.
  std::function<std::string(const std::string& url, const std::string& body)> post;
};

// The request for source (GBK) to the service at host[:port]; the text for
// the result box, or nothing when the box keeps what it holds.
std::optional<std::string> RequestTranslation(std::string_view source, std::string_view directionSuffix,
                                              std::string_view service, const TranslationIo& io);

}  // namespace lorvane
