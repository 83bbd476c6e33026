// Telling an English adjective from other words, cheaply: a table of the
// common ones and the suffixes that make adjectives ("-ful", "-ous", ...).
// The dictionary cannot tell: CC-CEDICT glosses adjectives and nouns alike
// ("hot", "rain"), while a verb's gloss starts with "to" (Dictionary::VerbChineseFor).
#pragma once
#include <string_view>

namespace lorvane::service {

enum class AdjectiveDegree { kNone, kPlain, kComparative };

// "cold", "beautiful": plain; "colder", "coldest", "better": comparative
// (Chinese says neither with 很); anything else none.
AdjectiveDegree AdjectiveDegreeOf(std::string_view lowerCaseWord);

}  // namespace lorvane::service
