// The words of a Chinese sentence as its reader takes them: numbers in
// numerals or digits as one token with their value, and the words the
// dictionary joins to a number (三个, 第一, 九年) cut from it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/chinese_sentence.h"

namespace lorvane::service {

struct SentenceToken {
  std::string text;
  SentencePiece::Kind kind = SentencePiece::Kind::Kept;
  std::optional<std::uint64_t> number;  // its value, for a number
  bool units = false;                   // a Chinese number written with 十, 百 ... rather than digit by digit
};

std::vector<SentenceToken> SentenceTokens(const std::vector<SentencePiece>& pieces);

}  // namespace lorvane::service
