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

// What a translation needs of the system: the clock and the exchange.
struct TranslationIo {
  std::function<std::int64_t()> secondsSince1970At8;
  // Posts the body to the URL; the reply's bytes, empty for no reply.
  std::function<std::string(const std::string& url, const std::string& body)> post;
};

// The request for source (UTF-8) to the service at host[:port]; the text for
// the result box (UTF-8), or nothing when the box keeps what it holds.
std::optional<std::string> RequestTranslation(std::string_view source, std::string_view directionSuffix,
                                              std::string_view service, const TranslationIo& io);

}  // namespace lorvane
