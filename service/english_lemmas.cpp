#include "service/english_lemmas.h"

namespace lorvane::service {
namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Suffix rules as data: strip `suffix`, then append `restore`.
struct SuffixRule {
  std::string_view suffix;
  std::string_view restore;
};
constexpr SuffixRule kRules[] = {
    {"'s", ""}, {"ies", "y"}, {"ied", "y"}, {"es", ""},  {"s", ""},
    {"ed", ""}, {"ed", "e"},  {"d", ""},    {"ing", ""}, {"ing", "e"},
};
constexpr std::size_t kShortestStem = 2;

// Common irregular forms the suffix rules cannot reach.
struct Irregular {
  std::string_view form;
  std::string_view base;
};
constexpr Irregular kIrregular[] = {
    {"am", "be"},          {"is", "be"},         {"are", "be"},     {"was", "be"},      {"were", "be"},
    {"been", "be"},        {"has", "have"},      {"had", "have"},   {"does", "do"},     {"did", "do"},
    {"done", "do"},        {"went", "go"},       {"gone", "go"},    {"ran", "run"},     {"saw", "see"},
    {"seen", "see"},       {"ate", "eat"},       {"eaten", "eat"},  {"came", "come"},   {"took", "take"},
    {"taken", "take"},     {"made", "make"},     {"said", "say"},   {"got", "get"},     {"knew", "know"},
    {"known", "know"},     {"thought", "think"}, {"gave", "give"},  {"given", "give"},  {"found", "find"},
    {"told", "tell"},      {"felt", "feel"},     {"left", "leave"}, {"men", "man"},     {"women", "woman"},
    {"children", "child"}, {"people", "person"}, {"feet", "foot"},  {"teeth", "tooth"}, {"mice", "mouse"},
    {"better", "good"},    {"best", "good"},
};

}  // namespace

std::vector<std::string> BaseFormCandidates(std::string_view word) {
  std::vector<std::string> forms{std::string(word)};
  const auto add = [&forms](std::string form) {
    for (const std::string& known : forms)
      if (known == form) return;
    forms.push_back(std::move(form));
  };
  for (const Irregular& irregular : kIrregular)
    if (irregular.form == word) add(std::string(irregular.base));
  for (const SuffixRule& rule : kRules) {
    if (word.size() < rule.suffix.size() + kShortestStem || !word.ends_with(rule.suffix)) continue;
    if (rule.suffix == "s" && word.ends_with("ss")) continue;
    const std::string_view stem = word.substr(0, word.size() - rule.suffix.size());
    add(std::string(stem) + std::string(rule.restore));
    // "stopped", "running": the doubled last consonant belongs to the ending.
    const bool doubled = stem.size() > kShortestStem && stem.back() == stem[stem.size() - 2] && !IsVowel(stem.back());
    if (rule.restore.empty() && (rule.suffix == "ed" || rule.suffix == "ing") && doubled)
      add(std::string(stem.substr(0, stem.size() - 1)));
  }
  return forms;
}

}  // namespace lorvane::service
