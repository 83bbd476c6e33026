// The few English inflections a word-by-word reading of Chinese needs: the
// plural after a number, the -ing form after a progressive marker, and the
// article before a vowel.
#pragma once
#include <string>
#include <string_view>

namespace lorvane::service {

// "book" -> "books", "person" -> "people", "cup of" -> "cups of": the head
// noun of a gloss made plural. A gloss of several words other than "X of ..."
// is kept as it is.
std::string PluralOf(std::string_view gloss);

// "read a book" -> "reading a book", "run" -> "running", "make" -> "making":
// the first word of a verb gloss in its -ing form.
std::string IngFormOf(std::string_view gloss);

// "a" or "an" before the word, by how it is written.
std::string_view ArticleBefore(std::string_view word);

}  // namespace lorvane::service
