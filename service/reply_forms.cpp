/*
 * Joins reply JSON by hand from fixed heads and texts passed through ReplyText. The heads leave
 * the object open, and each reply function adds the last member and the closing brace. Markup goes
 * on after cleaning, which would otherwise strip it.
 */
#include "service/reply_forms.h"

namespace lorvane::service {
namespace {

constexpr std::string_view kZhToEnHead = R"({"from":"zh", "to":"en")";
constexpr std::string_view kEnToZhHead = R"({"from":"en", "to":"zh")";
constexpr std::string_view kTranslationHeading = "\u8BD1\u6587";  // 译文

std::string Paragraph(std::string_view text) { return "<p>" + ReplyText(text) + R"(<\/p>)"; }

}  // namespace

std::string ReplyText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (c == '"' || c == '\\' || c == '<' || c == '>') continue;
    // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and so turn
    // into spaces.
    clean += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  }
  return clean;
}

std::string ValueReply(Direction direction, std::string_view translation) {
  const std::string_view head = direction == Direction::ChineseToEnglish ? kZhToEnHead : kEnToZhHead;
  return std::string(head) + R"(, "dst":")" + ReplyText(translation) + "\"}";
}

std::string ParagraphReply(std::string_view source, const std::vector<std::string>& sentenceTranslations) {
  // Source and heading take the first two paragraphs, so the translations begin at the third.
  std::string html = Paragraph(source) + Paragraph(kTranslationHeading);
  for (const std::string& sentence : sentenceTranslations) html += Paragraph(sentence);
  return std::string(kEnToZhHead) + R"(, "html":")" + html + "\"}";
}

}  // namespace lorvane::service
