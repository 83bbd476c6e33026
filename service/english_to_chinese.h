// English text to Chinese by the dictionary's reverse index, word by word.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "service/dictionary.h"

namespace lorvane::service {

// The sentences of a text: each ends after its run of ".", "!" or "?" when
// a space, a line end or the text's end follows; line ends also end one.
// Surrounding spaces are trimmed and empty sentences dropped.
std::vector<std::string> EnglishSentences(std::string_view text);

// A single word: its best renderings joined by "; ". Otherwise each word's
// best rendering in turn, articles dropped, punctuation made full-width;
// a word the dictionary does not know stays as written, marked.
std::string EnglishToChinese(const Dictionary& dictionary, std::string_view text);

}  // namespace lorvane::service
