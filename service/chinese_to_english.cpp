#include "service/chinese_to_english.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <iterator>
#include <optional>
#include <vector>

#include "service/chinese_sentence.h"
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

// A sense of this many words or more explains rather than translates.
constexpr std::ptrdiff_t kLongSenseSpaces = 15;

// The logarithm of the number of words in the frequency corpus, about 60
// million: a word's log-share is log(count + 1) minus this. A character the
// dictionary does not know scores below any headword.
constexpr double kLogCorpusWords = 17.9;
constexpr double kUnknownCharacterScore = -kLogCorpusWords - 5.0;

// The text outside parentheses up to the first "," or ";" outside them.
std::string FirstGlossOutsideParentheses(std::string_view sense) {
  std::string outside;
  int depth = 0;
  for (const char c : sense) {
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      depth = std::max(depth - 1, 0);
    } else if (depth == 0) {
      if (c == ',' || c == ';') break;
      outside += c;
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
  // "what?", "how?": the sentence's own stop says whether it asks.
  while (text.size() > 1 && text.back() == '?') text.pop_back();
  return text;
}

bool IsVerbSense(std::string_view outsideParentheses) {
  const std::size_t first = outsideParentheses.find_first_not_of(' ');
  return first != std::string_view::npos && outsideParentheses.substr(first).starts_with("to ");
}

}  // namespace

PhraseSense PhraseSenseOf(const std::vector<std::string_view>& senses) {
  // A gloss of many words explains rather than translates ("a semantically
  // light verb that ..."): a shorter later one is taken first.
  for (const bool shortOnly : {true, false}) {
    for (const std::string_view sense : senses) {
      if (std::any_of(std::begin(kUnusableLeads), std::end(kUnusableLeads),
                      [sense](std::string_view lead) { return sense.starts_with(lead); }))
        continue;
      const std::string outside = FirstGlossOutsideParentheses(sense);
      std::string gloss = Tidy(outside);
      if (!gloss.empty() && (!shortOnly || std::count(sense.begin(), sense.end(), ' ') < kLongSenseSpaces))
        return {std::move(gloss), IsVerbSense(outside)};
    }
  }
  // Only remarked senses ("(literary) (conjunction ...) but"): the plain words
  // of the first, before any bare note.
  for (const std::string_view sense : senses)
    if (sense.starts_with("(")) {
      const std::string outside = FirstGlossOutsideParentheses(sense);
      if (std::string gloss = Tidy(outside); !gloss.empty()) return {std::move(gloss), IsVerbSense(outside)};
    }
  // Nothing but notes: the first one, without its parentheses.
  if (senses.empty()) return {};
  std::string note(senses.front().substr(0, std::min(senses.front().find("; "), senses.front().size())));
  std::erase(note, '(');
  std::erase(note, ')');
  return {Tidy(std::move(note))};
}

std::string PhraseGloss(const std::vector<std::string_view>& senses) { return PhraseSenseOf(senses).gloss; }

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<SentencePiece> Segment(const Dictionary& dictionary, std::string_view text, std::size_t* headwords) {
  using Kind = SentencePiece::Kind;
  std::vector<SentencePiece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint c = CodePointAt(text, at);
    if (IsCjkIdeograph(c.value)) {
      std::size_t end = at;
      while (end < text.size() && IsCjkIdeograph(CodePointAt(text, end).value)) end += CodePointAt(text, end).length;
      for (const std::string_view word :
           IdeographWords(dictionary, text.substr(at, end - at), Segmentation::Frequency)) {
        const bool known = CodePointAt(word, 0).length < word.size() || dictionary.LongestHeadwordAt(word, 0) != 0;
        pieces.push_back({std::string(word), known ? Kind::Word : Kind::Unknown});
        if (known) ++*headwords;
      }
      at = end;
      continue;
    }
    // Digits, with a decimal point between them: a number of their own, not
    // glued to the word that follows.
    if (IsDigit(text[at]) && (pieces.empty() || pieces.back().kind != Kind::Kept || pieces.back().text.empty() ||
                              !std::isalpha(static_cast<unsigned char>(pieces.back().text.back())))) {
      std::size_t end = at;
      while (end < text.size() &&
             (IsDigit(text[end]) || (text[end] == '.' && end > at && end + 1 < text.size() && IsDigit(text[end + 1]))))
        ++end;
      pieces.push_back({std::string(text.substr(at, end - at)), Kind::Digits});
      at = end;
      continue;
    }
    std::string kept(text.substr(at, c.length));
    for (const Punctuation& p : kPunctuation)
      if (p.wide == c.value) kept = p.narrow;
    if (pieces.empty() || pieces.back().kind != Kind::Kept)
      pieces.push_back({kept, Kind::Kept});
    else
      pieces.back().text += kept;
    at += c.length;
  }
  return pieces;
}

}  // namespace

std::vector<std::string_view> IdeographWords(const Dictionary& dictionary, std::string_view run,
                                             Segmentation segmentation) {
  std::vector<std::string_view> words;
  if (segmentation == Segmentation::LongestMatch) {
    for (std::size_t at = 0; at < run.size();) {
      const std::size_t length = std::max(dictionary.LongestHeadwordAt(run, at), CodePointAt(run, at).length);
      words.push_back(run.substr(at, length));
      at += length;
    }
    return words;
  }
  // The likeliest cut: best[end] is the best score of the text before end,
  // a word's score the logarithm of its share of the corpus; fewer words
  // win a tie.
  struct Best {
    double score = -std::numeric_limits<double>::infinity();
    std::size_t words = 0;
    std::size_t start = 0;
  };
  std::vector<Best> best(run.size() + 1);
  best[0].score = 0;
  const auto offer = [&best](std::size_t start, std::size_t end, double score) {
    const Best candidate{best[start].score + score, best[start].words + 1, start};
    if (candidate.score > best[end].score || (candidate.score == best[end].score && candidate.words < best[end].words))
      best[end] = candidate;
  };
  for (std::size_t at = 0; at < run.size();) {
    const std::size_t character = CodePointAt(run, at).length;
    if (best[at].score > -std::numeric_limits<double>::infinity()) {
      const std::vector<Dictionary::Match> matches = dictionary.HeadwordsAt(run, at);
      for (const Dictionary::Match& match : matches)
        offer(at, at + match.length, std::log1p(static_cast<double>(match.count)) - kLogCorpusWords);
      if (matches.empty() || matches.front().length != character) offer(at, at + character, kUnknownCharacterScore);
    }
    at += character;
  }
  for (std::size_t end = run.size(); end > 0; end = best[end].start)
    words.push_back(run.substr(best[end].start, end - best[end].start));
  std::reverse(words.begin(), words.end());
  return words;
}

std::string ChineseToEnglish(const Dictionary& dictionary, std::string_view text) {
  std::size_t headwords = 0;
  const std::vector<SentencePiece> pieces = Segment(dictionary, text, &headwords);
  if (pieces.size() == 1 && headwords == 1) {
    std::string joined;
    for (const std::string_view sense : dictionary.SensesOf(pieces[0].text))
      joined += std::string(joined.empty() ? "" : "; ") + std::string(sense);
    return joined;
  }
  return RenderChineseSentence(dictionary, pieces);
}

}  // namespace lorvane::service
