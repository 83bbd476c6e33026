#include "service/translation_service.h"

#include <optional>

#include "service/chinese_to_english.h"
#include "service/english_to_chinese.h"
#include "service/form_body.h"
#include "service/reply_forms.h"
#include "service/utf8_text.h"

namespace lorvane::service {
namespace {

constexpr char kJson[] = "application/json; charset=utf-8";
constexpr char kText[] = "text/plain; charset=utf-8";

// The language a from/to value names: nothing for "auto" or no value, an
// error for anything else.
enum class Language { None, Chinese, English, Unknown };
Language LanguageOf(std::string_view value) {
  if (value.empty() || value == "auto") return Language::None;
  if (value == "zh") return Language::Chinese;
  if (value == "en") return Language::English;
  return Language::Unknown;
}

// One named side is enough: "zh" with "auto" gives ChineseToEnglish, and so does "auto" with "en".
// An unknown name or the same language twice gives nothing.
std::optional<Direction> DirectionFor(Language from, Language to, std::string_view query) {
  if (from == Language::Unknown || to == Language::Unknown) return std::nullopt;
  if (from != Language::None && from == to) return std::nullopt;
  if (from == Language::Chinese || to == Language::English) return Direction::ChineseToEnglish;
  if (from == Language::English || to == Language::Chinese) return Direction::EnglishToChinese;
  // Neither side is named: a single ideograph anywhere makes the query Chinese, even amid English
  // words.
  return ContainsCjkIdeograph(query) ? Direction::ChineseToEnglish : Direction::EnglishToChinese;
}

// The view points into the map, so it holds only while the pairs live. A missing key reads as
// empty, which LanguageOf takes as no language.
std::string_view ValueOf(const std::map<std::string, std::string, std::less<>>& pairs, std::string_view key) {
  const auto found = pairs.find(key);
  return found == pairs.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace

ServiceReply ErrorReply(int status, std::string_view reason) {
  return {status, kText, "error: " + std::string(reason) + "\n"};
}

ServiceReply AnswerTranslation(const Dictionary& dictionary, std::string_view formBody) {
  const auto pairs = ParseFormBody(formBody);
  if (!pairs) return ErrorReply(400, "the body is not a well-formed form");
  const auto query = pairs->find("query");
  if (query == pairs->end()) return ErrorReply(400, "the body has no query");
  if (query->second.size() > kMaxQueryBytes) return ErrorReply(413, "the query is too long");
  if (!IsValidUtf8(query->second)) return ErrorReply(400, "the query is not UTF-8");
  const auto direction =
      DirectionFor(LanguageOf(ValueOf(*pairs, "from")), LanguageOf(ValueOf(*pairs, "to")), query->second);
  if (!direction) return ErrorReply(400, "only zh to en and en to zh are offered");

  if (*direction == Direction::ChineseToEnglish)
    return {200, kJson, ValueReply(*direction, ChineseToEnglish(dictionary, query->second))};
  const std::vector<std::string> sentences = EnglishSentences(query->second);
  if (sentences.size() <= 1) return {200, kJson, ValueReply(*direction, EnglishToChinese(dictionary, query->second))};
  std::vector<std::string> translations;
  translations.reserve(sentences.size());
  for (const std::string& sentence : sentences) translations.push_back(EnglishToChinese(dictionary, sentence));
  return {200, kJson, ParagraphReply(query->second, translations)};
}

}  // namespace lorvane::service
