// Any bytes as the service's reply. Short replies are also matched by
// std::regex with the two patterns the scan stands for, and both must agree;
// longer ones only have to be read without a fault (std::regex recurses per
// byte and is no reference there).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "translate/reply_parsing.h"

namespace {

constexpr std::size_t kRegexLimit = 96;

std::vector<std::string> RegexGroups(const std::string& text, const std::regex& pattern, bool firstOnly) {
  std::vector<std::string> groups;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    groups.push_back((*it)[1].str());
    if (firstOnly) break;
  }
  return groups;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const auto value = lorvane::FirstDstValue(reply);
  const std::vector<std::string_view> paragraphs = lorvane::Paragraphs(reply);
  const auto shown = lorvane::ExtractTranslation(reply);

  // What is found lies inside the reply and holds no line break.
  const auto inside = [&](std::string_view part) {
    return part.data() >= reply.data() && part.data() + part.size() <= reply.data() + reply.size() &&
           part.find_first_of("\r\n") == std::string_view::npos;
  };
  if (value && !inside(*value)) std::abort();
  for (std::string_view p : paragraphs)
    if (!inside(p)) std::abort();
  if (shown && !reply.starts_with(lorvane::kZhToEnPrefix) && !reply.starts_with(lorvane::kEnToZhPrefix)) std::abort();

  if (size > kRegexLimit) return 0;
  static const std::regex dst(R"re("dst":"(.*?)")re");
  static const std::regex paragraph(R"re(<p>(.*?)<\\/p>)re");
  const std::string text(reply);
  const std::vector<std::string> expectedValue = RegexGroups(text, dst, true);
  if (expectedValue.empty() != !value) std::abort();
  if (value && expectedValue[0] != *value) std::abort();
  const std::vector<std::string> expectedParagraphs = RegexGroups(text, paragraph, false);
  if (expectedParagraphs.size() != paragraphs.size()) std::abort();
  for (std::size_t i = 0; i < paragraphs.size(); ++i)
    if (expectedParagraphs[i] != paragraphs[i]) std::abort();
  return 0;
}
