// The two reply forms the gadget reads, and the errors it must not mistake
// for either. The gadget reads the value form with "dst":"(.*?)" and the
// paragraph form with <p>(.*?)<\/p>, showing the third paragraph onwards,
// and it does not unescape JSON: texts go in raw, rid of every byte that
// would end or escape them early.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lorvane::service {

enum class Direction { ChineseToEnglish, EnglishToChinese };

// A text fit for a reply: no double quote, backslash, angle bracket or
// control character (line ends and tabs become spaces).
std::string ReplyText(std::string_view text);

// {"from":"zh", "to":"en", "dst":"…"} or {"from":"en", "to":"zh", "dst":"…"}.
std::string ValueReply(Direction direction, std::string_view translation);

// An English-to-Chinese reply whose paragraphs are the source, a heading and
// then one translation per sentence.
std::string ParagraphReply(std::string_view source, const std::vector<std::string>& sentenceTranslations);

}  // namespace lorvane::service
