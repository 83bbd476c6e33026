#include "service/english_word_forms.h"

#include <algorithm>
#include <iterator>

namespace lorvane::service {
namespace {

struct Irregular {
  std::string_view one;
  std::string_view many;
};
constexpr Irregular kIrregularPlurals[] = {
    {"person", "people"}, {"man", "men"},         {"woman", "women"},   {"child", "children"}, {"foot", "feet"},
    {"tooth", "teeth"},   {"mouse", "mice"},      {"people", "people"}, {"yuan", "yuan"},      {"fish", "fish"},
    {"sheep", "sheep"},   {"o'clock", "o'clock"}, {"kind", "kinds"},
};

// Nouns that take no plural after a number.
constexpr std::string_view kUncounted[] = {
    "money",  "water",   "information", "news",        "advice",    "furniture", "luggage",  "rice",      "tea",
    "coffee", "milk",    "meat",        "bread",       "memory",    "software",  "data",     "equipment", "homework",
    "music",  "weather", "traffic",     "electricity", "knowledge", "progress",  "research", "help"};

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool IsLowerWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string PluralOfWord(std::string_view word) {
  for (const Irregular& i : kIrregularPlurals)
    if (i.one == word) return std::string(i.many);
  if (!IsLowerWord(word) || std::find(std::begin(kUncounted), std::end(kUncounted), word) != std::end(kUncounted))
    return std::string(word);
  std::string w(word);
  // "clothes", "glasses": already plural; "bus", "class", "analysis" are not.
  if (w.ends_with("s") && !w.ends_with("ss") && !w.ends_with("us") && !w.ends_with("is")) return w;
  if (w.ends_with("s") || w.ends_with("x") || w.ends_with("z") || w.ends_with("ch") || w.ends_with("sh"))
    return w + "es";
  if (w.size() > 1 && w.back() == 'y' && !IsVowel(w[w.size() - 2])) return w.substr(0, w.size() - 1) + "ies";
  return w + "s";
}

}  // namespace

std::string PluralOf(std::string_view gloss) {
  const std::size_t space = gloss.find(' ');
  if (space == std::string_view::npos) return PluralOfWord(gloss);
  if (gloss.substr(space).starts_with(" of ") || gloss.substr(space) == " of")
    return PluralOfWord(gloss.substr(0, space)) + std::string(gloss.substr(space));
  return std::string(gloss);
}

std::string IngFormOf(std::string_view gloss) {
  const std::size_t space = std::min(gloss.find(' '), gloss.size());
  std::string verb(gloss.substr(0, space));
  const std::string rest(gloss.substr(space));
  if (!IsLowerWord(verb) || verb.ends_with("ing")) return std::string(gloss);
  if (verb == "be") return "being" + rest;
  if (verb.ends_with("ie")) return verb.substr(0, verb.size() - 2) + "ying" + rest;
  if (verb.size() > 2 && verb.back() == 'e' && verb != "see" && !verb.ends_with("ee") && !verb.ends_with("ye") &&
      !verb.ends_with("oe"))
    return verb.substr(0, verb.size() - 1) + "ing" + rest;
  // One syllable ending consonant, single vowel, consonant doubles its last
  // letter: "run", "stop", "swim"; "open", "read", "fix" do not.
  const std::size_t n = verb.size();
  const auto vowels = std::count_if(verb.begin(), verb.end(), IsVowel);
  if (n >= 3 && vowels == 1 && !IsVowel(verb[n - 1]) && IsVowel(verb[n - 2]) && !IsVowel(verb[n - 3]) &&
      std::string_view("wxy").find(verb[n - 1]) == std::string_view::npos)
    return verb + verb.back() + "ing" + rest;
  return verb + "ing" + rest;
}

std::string_view ArticleBefore(std::string_view word) {
  if (word.starts_with("uni") || word.starts_with("use") || word.starts_with("one")) return "a";
  if (word.starts_with("hour") || word.starts_with("honest")) return "an";
  return !word.empty() && IsVowel(word.front()) ? "an" : "a";
}

}  // namespace lorvane::service
