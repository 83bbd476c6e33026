#include "service/chinese_to_english.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "service/function_words.h"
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

// Senses a reader of a phrase cannot use as its gloss.
constexpr std::string_view kUnusableLeads[] = {
    "(literary)", "(bound form)", "(archaic)", "(old)",          "(classical)", "(dialect)", "(Cantonese)",
    "variant of", "old variant",  "used in ",  "classifier for", "surname ",    "(onom.)",
};

constexpr std::ptrdiff_t kLongSenseSpaces = 15;

// The text outside parentheses, and where the first "," or ";" outside them is.
struct Outside {
  std::string text;
  bool cut = false;
};
Outside OutsideParentheses(std::string_view sense) {
  Outside outside;
  int depth = 0;
  for (const char c : sense) {
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      depth = std::max(depth - 1, 0);
    } else if (depth == 0) {
      if (c == ',' || c == ';') {
        outside.cut = true;
        break;
      }
      outside.text += c;
    }
  }
  return outside;
}

std::string Tidy(std::string text) {
  for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.rfind("to ", 0) == 0) text.erase(0, 3);
  return text;
}

}  // namespace

std::string PhraseGloss(const std::vector<std::string_view>& senses) {
  // A gloss of many words explains rather than translates ("a semantically
  // light verb that ..."): a shorter later one is taken first.
  for (const bool shortOnly : {true, false}) {
    for (const std::string_view sense : senses) {
      if (std::any_of(std::begin(kUnusableLeads), std::end(kUnusableLeads),
                      [sense](std::string_view lead) { return sense.starts_with(lead); }))
        continue;
      std::string gloss = Tidy(OutsideParentheses(sense).text);
      if (!gloss.empty() && (!shortOnly || std::count(sense.begin(), sense.end(), ' ') < kLongSenseSpaces))
        return gloss;
    }
  }
  // Nothing but notes: the first one, without its parentheses.
  if (senses.empty()) return {};
  std::string note(senses.front().substr(0, std::min(senses.front().find("; "), senses.front().size())));
  std::erase(note, '(');
  std::erase(note, ')');
  return Tidy(std::move(note));
}

namespace {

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
    for (const std::string_view sense : dictionary.SensesOf(pieces[0].text))
      joined += std::string(joined.empty() ? "" : "; ") + std::string(sense);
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
    const std::optional<std::string_view> grammar = SentenceGlossOf(piece.text);
    const std::vector<std::string_view> senses = dictionary.SensesOf(piece.text);
    const std::string gloss = grammar ? std::string(*grammar) : senses.empty() ? piece.text : PhraseGloss(senses);
    if (gloss.empty()) continue;
    if (afterWord) english += ' ';
    english += gloss;
    afterWord = true;
  }
  return english;
}

}  // namespace lorvane::service
