// Chinese words read in the sentence they stand in: numbers with their
// measure words, times, negation, aspect and possession, and the sense a
// word takes among its neighbours, joined into English text.
#pragma once
#include <string>
#include <vector>

#include "service/dictionary.h"

namespace lorvane::service {

struct SentencePiece {
  enum class Kind {
    Word,     // a headword of the dictionary
    Unknown,  // an ideograph the dictionary does not know
    Digits,   // ASCII digits
    Kept,     // punctuation, Latin text and spaces, kept as written
  };
  std::string text;
  Kind kind = Kind::Kept;
};

// The pieces of a text, in order, read as English.
std::string RenderChineseSentence(const Dictionary& dictionary, const std::vector<SentencePiece>& pieces);

}  // namespace lorvane::service
