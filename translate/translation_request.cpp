/*
 * Builds the form body from the encoded source, the time and the direction suffix, posts it
 * through io and takes the translation from the reply; an empty reply is never parsed.
 */
#include "translate/translation_request.h"

#include "translate/reply_parsing.h"

namespace lorvane {

std::optional<std::string> RequestTranslation(std::string_view source, std::string_view directionSuffix,
                                              std::string_view service, const TranslationIo& io) {
  const std::string body = TranslationBody(UrlEncodeUtf8(source), io.secondsSince1970At8(), directionSuffix);
  const std::string url = "http://" + std::string(service) + kTranslationPath;
  const std::string reply = io.post(url, body);
  if (reply.empty()) return std::nullopt;
  return ExtractTranslation(reply);
}

}  // namespace lorvane
