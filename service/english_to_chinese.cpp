/*
 * Translates English by looking words up in the dictionary, with no reordering or grammar. A text
 * that is one bare word gets its whole list of renderings, while anything longer is scanned from
 * left to right, each piece adding its first rendering, a full-width mark or itself to the result.
 * Both paths share one lookup, which tries function words before the dictionary and falls back on
 * base forms. Splitting a text into sentences is a separate step that needs no dictionary.
 */
#include "service/english_to_chinese.h"

#include <algorithm>
#include <cctype>

#include "service/chinese_to_english.h"
#include "service/english_lemmas.h"
#include "service/function_words.h"

namespace lorvane::service {
namespace {

constexpr std::string_view kDroppedWords[] = {"a", "an", "the"};

struct Punctuation {
  char narrow;
  std::string_view wide;
};
constexpr Punctuation kPunctuation[] = {
    {'.', "\u3002"}, {',', "\uFF0C"}, {'!', "\uFF01"}, {'?', "\uFF1F"}, {';', "\uFF1B"}, {':', "\uFF1A"},
};

// The apostrophe and hyphen keep "don't" and "well-known" whole. The cast is needed because
// isalpha is undefined for negative char values, which UTF-8 bytes can be.
bool IsWordByte(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == '-'; }
bool IsSentenceEnd(char c) { return c == '.' || c == '!' || c == '?'; }

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A word's renderings, most common first, joined by "; "; empty when none
// is known. Function words and modal verbs have their own.
std::string RenderingsOf(const Dictionary& dictionary, std::string_view word) {
  const std::string lower = Lower(word);
  if (const auto fixed = FunctionWordRendering(lower)) return std::string(*fixed);
  // The first form with a rendering wins and later ones are not merged in: "went" tries "go"
  // before "went" itself.
  for (const std::string& form : BaseFormCandidates(lower)) {
    if (const auto fixed = FunctionWordRendering(form)) return std::string(*fixed);
    if (const auto* found = dictionary.ChineseFor(form)) {
      std::string joined;
      for (const std::string_view headword : *found)
        joined += std::string(joined.empty() ? "" : "; ") + std::string(headword);
      return joined;
    }
  }
  return {};
}

// The first of a word's renderings, as a sentence uses it.
std::string_view FirstOf(std::string_view renderings) { return renderings.substr(0, renderings.find("; ")); }

}  // namespace

std::vector<std::string> EnglishSentences(std::string_view text) {
  std::vector<std::string> sentences;
  const auto keep = [&sentences](std::string_view sentence) {
    if (!Trim(sentence).empty()) sentences.emplace_back(Trim(sentence));
  };
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' || text[at] == '\n') {
      keep(text.substr(start, at - start));
      // "\r\n" leaves an empty piece between its two characters, which keep drops.
      start = at + 1;
    } else if (IsSentenceEnd(text[at])) {
      std::size_t end = at;
      while (end + 1 < text.size() && IsSentenceEnd(text[end + 1])) ++end;
      // A mark inside a token ends nothing: in "3.14" a digit follows the dot. "Wait?! Go" is cut
      // after the whole run "?!".
      if (end + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[end + 1]))) {
        keep(text.substr(start, end + 1 - start));
        start = end + 1;
      }
      at = end;
    }
  }
  // Text after the last end mark still counts as a sentence.
  keep(text.substr(std::min(start, text.size())));
  return sentences;
}

std::string EnglishToChinese(const Dictionary& dictionary, std::string_view text) {
  const std::string_view trimmed = Trim(text);
  // "dogs" takes this path, but "dogs." does not, and so gets one rendering only.
  if (!trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), IsWordByte)) {
    const std::string found = RenderingsOf(dictionary, trimmed);
    return found.empty() ? std::string(trimmed) + std::string(kUnknownMark) : found;
  }
  std::string chinese;
  // Pieces in Latin letters or digits keep a space between them where the
  // source had one; Chinese needs none.
  bool lastLatin = false, spaceSince = false;
  const auto append = [&](std::string_view piece, bool latin) {
    // "3 4" keeps its space, and "12" gains none although its digits arrive one by one.
    if (latin && lastLatin && spaceSince) chinese += ' ';
    chinese += piece;
    lastLatin = latin;
    spaceSince = false;
  };
  for (std::size_t at = 0; at < trimmed.size();) {
    if (IsWordByte(trimmed[at])) {
      std::size_t end = at;
      while (end < trimmed.size() && IsWordByte(trimmed[end])) ++end;
      const std::string_view word = trimmed.substr(at, end - at);
      at = end;
      const std::string lower = Lower(word);
      // Skipping append leaves spaceSince set, so the pieces around a dropped article are still
      // kept apart.
      if (std::find(std::begin(kDroppedWords), std::end(kDroppedWords), lower) != std::end(kDroppedWords)) continue;
      // FirstOf returns a view into found, which lives until the end of the whole if statement.
      if (const std::string found = RenderingsOf(dictionary, word); !found.empty())
        append(FirstOf(found), false);
      else
        append(std::string(word) + std::string(kUnknownMark), true);
      continue;
    }
    const char c = trimmed[at++];
    const auto wide = std::find_if(std::begin(kPunctuation), std::end(kPunctuation),
                                   [c](const Punctuation& p) { return p.narrow == c; });
    if (std::isspace(static_cast<unsigned char>(c)))
      spaceSince = true;
    else if (wide != std::end(kPunctuation))
      append(wide->wide, false);
    else
      append(std::string(1, c), std::isalnum(static_cast<unsigned char>(c)) != 0);
  }
  return chinese;
}

}  // namespace lorvane::service
