// Pulls the translation out of the service's reply. Two forms are known, told
// apart by their first 23 characters; anything else is no translation.
//
// The reply comes from the network, so the matching is a single forward scan:
// linear in the reply's length, no recursion, whatever the reply holds.
// It implements the two lazy patterns the forms are read with,
//   value:      "dst":"(.*?)"            first match, group 1
//   paragraphs: <p>(.*?)<\/p>            all matches, group 1
// where "." is any byte but carriage return and line feed.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {

inline constexpr std::string_view kZhToEnPrefix = R"({"from":"zh", "to":"en")";
inline constexpr std::string_view kEnToZhPrefix = R"({"from":"en", "to":"zh")";

// Group 1 of the first match of "dst":"(.*?)".
std::optional<std::string_view> FirstDstValue(std::string_view text);
// Group 1 of every match of <p>(.*?)<\/p>, in order.
std::vector<std::string_view> Paragraphs(std::string_view text);

// What the result box should show for a reply (UTF-8, as the service sends it);
// nothing when the box keeps what it holds.
std::optional<std::string> ExtractTranslation(std::string_view reply);

}  // namespace lorvane
