// The English grammar words a sentence says in Chinese by their context:
// "to" before a verb is dropped, "is" before an adjective is 很, "would like"
// is 想要, "there is" 有, "don't" + verb 不 + verb, "can you" 你能…吗.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lorvane::service {

// What the translator knows of a word that the grammar asks about.
struct WordSense {
  // Whether the lower-case word (any form) can be a verb.
  std::function<bool(std::string_view)> isVerb;
  // The word's Chinese inside a sentence.
  std::function<std::string(std::string_view)> render;
};

struct GrammarReading {
  std::size_t words = 1;     // how many of the words it reads
  std::string chinese;       // empty: the words say nothing of their own
  bool verbFollows = false;  // the next word reads as a verb
  bool question = false;     // a yes-or-no question: 吗 before its mark
};

// The reading of the grammar words at words[at] (lower case, one clause's
// run of words without punctuation), or nothing when they are none.
std::optional<GrammarReading> GrammarAt(std::span<const std::string> words, std::size_t at, const WordSense& sense);

// Whether the word starts grammar before any phrase the dictionary holds
// ("is", "to", "would", "there", "I"): the dictionary's phrases of such
// words are patterns ("to be", "I am"), not the words a sentence means.
bool LeadsGrammar(std::string_view lowerCaseWord);

// "don't" as "do not", "it's" as "it is"; nothing for a word that is no
// contraction. Possessives ("cat's") are none.
std::optional<std::string_view> ExpansionOf(std::string_view lowerCaseWord);

}  // namespace lorvane::service
