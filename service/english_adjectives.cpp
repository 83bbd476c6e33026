/*
 * Sorts a word into plain adjective, comparative or neither by its spelling alone. The word as it
 * stands is tried first, against the list and then the suffixes; when both fail, a comparative
 * ending sends it through BaseFormCandidates and its bases are looked up in the same list. The
 * list therefore serves twice: a word added to it also turns its "-er" and "-est" forms into
 * comparatives. The tables are constant, so no state is kept between calls.
 */
#include "service/english_adjectives.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "service/english_lemmas.h"

namespace lorvane::service {
namespace {

constexpr std::string_view kAdjectives[] = {
    "able",    "afraid",    "angry",     "available", "bad",         "beautiful", "big",       "black",    "blue",
    "boring",  "busy",      "cheap",     "clean",     "clear",       "closed",    "cold",      "common",   "cool",
    "correct", "dark",      "dead",      "dear",      "deep",        "difficult", "dirty",     "dry",      "early",
    "easy",    "empty",     "expensive", "fast",      "fine",        "free",      "fresh",     "friendly", "full",
    "funny",   "glad",      "good",      "great",     "green",       "happy",     "hard",      "heavy",    "high",
    "hot",     "hungry",    "ill",       "important", "interesting", "kind",      "large",     "late",     "light",
    "little",  "long",      "loud",      "low",       "lucky",       "missing",   "new",       "nice",     "old",
    "open",    "poor",      "possible",  "pretty",    "quick",       "quiet",     "ready",     "real",     "red",
    "rich",    "right",     "sad",       "safe",      "short",       "sick",      "simple",    "slow",     "small",
    "soft",    "sorry",     "strong",    "sure",      "sweet",       "tall",      "thin",      "tired",    "true",
    "ugly",    "warm",      "weak",      "wet",       "white",       "wide",      "wrong",     "young",    "broken",
    "crowded", "delicious", "far",       "near",      "nearby",      "noisy",     "wonderful", "excited",  "worried",
    "ok",      "okay",      "fun",       "different", "same",
};

// Suffixes that make adjectives and hardly anything else.
constexpr std::string_view kAdjectiveSuffixes[] = {"ful", "ous", "ive", "able", "ible", "less", "ical"};
// Letters that must stand before the suffix: "useful" has the six that "ful" asks for, while
// "table" has five against the seven of "able".
constexpr std::size_t kShortestStem = 3;

bool IsListed(std::string_view word) {
  return std::find(std::begin(kAdjectives), std::end(kAdjectives), word) != std::end(kAdjectives);
}

bool HasAdjectiveSuffix(std::string_view word) {
  return std::any_of(std::begin(kAdjectiveSuffixes), std::end(kAdjectiveSuffixes), [word](std::string_view suffix) {
    return word.size() >= suffix.size() + kShortestStem && word.ends_with(suffix);
  });
}

}  // namespace

AdjectiveDegree AdjectiveDegreeOf(std::string_view word) {
  if (IsListed(word) || HasAdjectiveSuffix(word)) return AdjectiveDegree::kPlain;
  // The ending is tested before the base because other inflected forms also reduce to listed
  // words: "opens" gives "open" and would pass for a comparative.
  if (!(word.ends_with("er") || word.ends_with("est")) && word != "worse" && word != "worst")
    return AdjectiveDegree::kNone;
  // "bigger" gives "bigg", then "big", which is listed; "water" gives only "wate" and "wat"
  // besides itself, so it ends as kNone.
  for (const std::string& base : BaseFormCandidates(word))
    if (base != word && IsListed(base)) return AdjectiveDegree::kComparative;
  return AdjectiveDegree::kNone;
}

}  // namespace lorvane::service
