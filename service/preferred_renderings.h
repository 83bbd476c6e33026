// English words whose usual sense the reverse index ranks below a rarer one:
// the words users select in software ("close" is 关闭, not 密切 "intimate")
// and a few everyday ones.
#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace lorvane::service {

struct PreferredRendering {
  std::string_view english;  // lower case, base form
  std::string_view chinese;  // a headword of the dictionary glossed so
};

// The Chinese the word takes first; nothing for a word not listed.
std::optional<std::string_view> PreferredRenderingOf(std::string_view lowerCaseWord);

// Every row, so that each can be checked against the dictionary.
std::span<const PreferredRendering> PreferredRenderings();

}  // namespace lorvane::service
