#include "service/chinese_to_english.h"

#include <algorithm>
#include <vector>

#include "service/utf8_text.h"

namespace lorvane::service {
namespace {

// Full-width punctuation as the English text writes it.
struct Punctuation {
  char32_t wide;
  std::string_view narrow;
};
constexpr Punctuation kPunctuation[] = {
    {U'\u3002', "."}, {U'\uFF0C', ","}, {U'\u3001', ","}, {U'\uFF01', "!"},
    {U'\uFF1F', "?"}, {U'\uFF1B', ";"}, {U'\uFF1A', ":"}, {U'\u3000', " "},
};

// A headword inside a phrase reads as its first gloss, short: up to the
// first comma, without remarks in parentheses or a leading "to".
std::string PhraseGloss(const std::string& sense) {
  std::string gloss = sense.substr(0, std::min(sense.find("; "), sense.find(", ")));
  for (std::size_t open; (open = gloss.find('(')) != std::string::npos;) {
    const std::size_t close = gloss.find(')', open);
    gloss.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
  }
  if (gloss.rfind("to ", 0) == 0) gloss.erase(0, 3);
  const std::size_t first = gloss.find_first_not_of(' ');
  if (first == std::string::npos) return sense;
  return gloss.substr(first, gloss.find_last_not_of(' ') - first + 1);
}

struct Piece {
  std::string text;
  bool word = false;  // a rendered or unknown word, as opposed to text kept as it was
};

std::vector<Piece> Segment(const Dictionary& dictionary, std::string_view text, std::size_t* headwords) {
  std::vector<Piece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint c = CodePointAt(text, at);
    if (IsCjkIdeograph(c.value)) {
      const std::size_t length = dictionary.LongestHeadwordAt(text, at);
      if (length == 0) {
        pieces.push_back({std::string(text.substr(at, c.length)) + std::string(kUnknownMark), true});
        at += c.length;
      } else {
        pieces.push_back({std::string(text.substr(at, length)), true});
        ++*headwords;
        at += length;
      }
      continue;
    }
    std::string kept(text.substr(at, c.length));
    for (const Punctuation& p : kPunctuation)
      if (p.wide == c.value) kept = p.narrow;
    if (pieces.empty() || pieces.back().word)
      pieces.push_back({kept, false});
    else
      pieces.back().text += kept;
    at += c.length;
  }
  return pieces;
}

}  // namespace

std::string ChineseToEnglish(const Dictionary& dictionary, std::string_view text) {
  std::size_t headwords = 0;
  const std::vector<Piece> pieces = Segment(dictionary, text, &headwords);
  if (pieces.size() == 1 && headwords == 1) {
    std::string joined;
    for (const std::string& sense : *dictionary.SensesOf(pieces[0].text))
      joined += (joined.empty() ? "" : "; ") + sense;
    return joined;
  }
  std::string english;
  bool afterWord = false;
  for (const Piece& piece : pieces) {
    if (!piece.word) {
      english += piece.text;
      afterWord = false;
      continue;
    }
    const std::vector<std::string>* senses = dictionary.SensesOf(piece.text);
    if (afterWord) english += ' ';
    english += senses ? PhraseGloss(senses->front()) : piece.text;
    afterWord = true;
  }
  return english;
}

}  // namespace lorvane::service
