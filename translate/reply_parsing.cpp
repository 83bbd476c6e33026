#include "translate/reply_parsing.h"

#include <algorithm>
#include <cctype>

namespace lorvane {
namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The first lazy match of open(.*?)close at or after from: the group's bounds,
// or npos. A try whose group would cross a line break fails, and so does
// every try that starts before that line break (its group would cross it
// too), so the scan resumes after it: each byte is looked at a bounded
// number of times.
struct Match {
  std::size_t groupStart = std::string_view::npos;
  std::size_t groupEnd = 0;
};

Match FindLazy(std::string_view text, std::string_view open, std::string_view close, std::size_t from) {
  while (from < text.size()) {
    const std::size_t start = text.find(open, from);
    if (start == std::string_view::npos) return {};
    const std::size_t group = start + open.size();
    std::size_t i = group;
    while (i < text.size() && !IsLineBreak(text[i]) && text.compare(i, close.size(), close) != 0) ++i;
    if (i < text.size() && !IsLineBreak(text[i])) return {group, i};
    if (i >= text.size()) return {};
    from = i + 1;
  }
  return {};
}

bool ContainsIgnoringCase(std::string_view text, std::string_view needle) {
  const auto lower = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), needle.begin(), needle.end(), lower) != text.end();
}

}  // namespace

std::optional<std::string_view> FirstDstValue(std::string_view text) {
  const Match match = FindLazy(text, R"("dst":")", "\"", 0);
  if (match.groupStart == std::string_view::npos) return std::nullopt;
  return text.substr(match.groupStart, match.groupEnd - match.groupStart);
}

std::vector<std::string_view> Paragraphs(std::string_view text) {
  constexpr std::string_view kClose = R"(<\/p>)";
  std::vector<std::string_view> found;
  for (std::size_t from = 0;;) {
    const Match match = FindLazy(text, "<p>", kClose, from);
    if (match.groupStart == std::string_view::npos) return found;
    found.push_back(text.substr(match.groupStart, match.groupEnd - match.groupStart));
    from = match.groupEnd + kClose.size();
  }
}

std::optional<std::string> ExtractTranslation(std::string_view reply) {
  const std::string_view head = reply.substr(0, kZhToEnPrefix.size());
  const bool paragraphs = head == kEnToZhPrefix && ContainsIgnoringCase(reply, "<p>");
  if (head != kZhToEnPrefix && head != kEnToZhPrefix) return std::nullopt;
  if (!paragraphs) {
    const auto value = FirstDstValue(reply);
    if (!value) return std::nullopt;
    return std::string(*value);
  }
  const std::vector<std::string_view> found = Paragraphs(reply);
  if (found.size() <= 2) return std::nullopt;
  std::string shown;
  for (std::size_t k = 2; k < found.size(); ++k) {
    shown += found[k];
    shown += "\r\n\r\n";
  }
  return shown;
}

}  // namespace lorvane
