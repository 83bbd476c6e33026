#include "service/english_to_chinese.h"

#include <algorithm>
#include <cctype>

#include <utility>

#include "service/chinese_to_english.h"
#include "service/english_adjectives.h"
#include "service/english_grammar.h"
#include "service/english_lemmas.h"
#include "service/function_words.h"
#include "service/preferred_renderings.h"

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

// The first of a word's renderings, as a sentence uses it.
std::string_view FirstOf(std::string_view renderings) { return renderings.substr(0, renderings.find("; ")); }

// The words of a text that English writes as one with a verb ("can't"
// "it's") are read apart.
struct Token {
  std::string lower;  // a word's, lower case; empty for any other character
  std::string_view text;
  bool spaceBefore = false;
  bool word() const { return !lower.empty(); }
};

std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  bool space = false;
  for (std::size_t at = 0; at < text.size();) {
    if (!IsWordByte(text[at])) {
      if (std::isspace(static_cast<unsigned char>(text[at])))
        space = true;
      else
        tokens.push_back({"", text.substr(at, 1), std::exchange(space, false)});
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && IsWordByte(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    const std::string lower = Lower(word);
    at = end;
    if (const auto expansion = ExpansionOf(lower)) {
      const std::size_t split = expansion->find(' ');
      tokens.push_back({std::string(expansion->substr(0, split)), word, std::exchange(space, false)});
      tokens.push_back({std::string(expansion->substr(split + 1)), word, true});
    } else {
      tokens.push_back({lower, word, std::exchange(space, false)});
    }
  }
  return tokens;
}

// Function words that are no verb; "like", "let", "get" and the
// auxiliaries are.
bool IsVerbAmongFunctionWords(std::string_view lower) {
  for (const std::string_view verb : {"like", "let", "get", "be", "do", "have"})
    if (lower == verb) return true;
  return false;
}

constexpr std::string_view kDeterminers[] = {
    "my",    "your", "his",   "her",  "its",  "our", "their", "this",  "that",   "these", "those", "some", "any",
    "every", "each", "other", "many", "much", "own", "no",    "first", "second", "third", "last",  "next"};

// Function words whose rendering as a verb differs from their own: "I like
// tea" is 喜欢, "like tea" 像.
constexpr std::pair<std::string_view, std::string_view> kFunctionWordsAsVerbs[] = {{"like", "喜欢; 像"}};

bool IsDeterminer(std::string_view lower) {
  return std::find(std::begin(kDeterminers), std::end(kDeterminers), lower) != std::end(kDeterminers);
}

class Renderer {
 public:
  explicit Renderer(const Dictionary& dictionary) : dictionary_(dictionary) {}

  // A word's renderings, most common first, joined by "; "; empty when none
  // is known. Function words and modal verbs have their own; words a user
  // selects in software take their software sense first. Read as a verb,
  // the headwords of its "to ..." glosses come first.
  std::string RenderingsOf(std::string_view lower, bool asVerb = false) const {
    const std::vector<std::string> forms = BaseFormCandidates(lower);
    if (asVerb)
      for (const std::string& form : forms)
        for (const auto& [word, renderings] : kFunctionWordsAsVerbs)
          if (form == word) return std::string(renderings);
    if (const auto fixed = FunctionWordRendering(lower)) return std::string(*fixed);
    for (const std::string& form : forms)
      if (const auto preferred = PreferredRenderingOf(form)) return WithRest(*preferred, dictionary_.ChineseFor(form));
    for (const std::string& form : forms) {
      if (const auto fixed = FunctionWordRendering(form)) return std::string(*fixed);
      if (asVerb)
        if (const auto verbs = dictionary_.VerbChineseFor(form); !verbs.empty()) return Joined(verbs);
      if (const auto* found = dictionary_.ChineseFor(form)) return Joined(*found);
    }
    return {};
  }

  bool IsVerb(std::string_view lower) const {
    if (FunctionWordRendering(lower) && !IsVerbAmongFunctionWords(lower)) return false;
    for (const std::string& form : BaseFormCandidates(lower)) {
      if (IsVerbAmongFunctionWords(form) || PreferredRenderingOf(form)) return true;
      if (!dictionary_.VerbChineseFor(form).empty()) return true;
    }
    return false;
  }

  // A selected word alone: all its renderings. A plural in "-ves" may be a
  // noun's or a verb's ("leaves": leaf, leave), so both answer.
  std::string Word(std::string_view lower) const {
    std::string found = RenderingsOf(lower);
    if (lower.ends_with("ves")) {
      const std::string verb = RenderingsOf(lower.substr(0, lower.size() - 1), true);
      if (!verb.empty() && !found.empty() && FirstOf(verb) != FirstOf(found))
        found = std::string(FirstOf(found)) + "; " + std::string(FirstOf(verb));
      else if (found.empty())
        found = verb;
    }
    return found;
  }

  std::string Sentence(std::string_view text) {
    const std::vector<Token> tokens = Tokens(text);
    const WordSense sense{[this](std::string_view w) { return IsVerb(w); },
                          [this](std::string_view w) { return std::string(FirstOf(RenderingsOf(w))); }};
    bool question = false, wh = false;
    for (std::size_t at = 0; at < tokens.size();) {
      const Token& token = tokens[at];
      if (!token.word()) {
        FlushAfter();
        const char c = token.text[0];
        if (c == '?' && question && !wh) Append("吗", false);
        const auto wide = std::find_if(std::begin(kPunctuation), std::end(kPunctuation),
                                       [c](const Punctuation& p) { return p.narrow == c; });
        if (token.spaceBefore) spaceSince_ = true;
        if (wide != std::end(kPunctuation))
          Append(wide->wide, false);
        else
          Append(token.text, std::isalnum(static_cast<unsigned char>(c)) != 0);
        ++at;
        continue;
      }
      // One clause's run of words, read with its grammar.
      std::size_t end = at;
      std::vector<std::string> words;
      for (; end < tokens.size() && tokens[end].word(); ++end) words.push_back(tokens[end].lower);
      if (tokens[at].spaceBefore) spaceSince_ = true;
      for (const std::string_view w : {"what", "where", "when", "why", "how", "who", "which"})
        wh = wh || std::find(words.begin(), words.end(), w) != words.end();
      bool verbNext = false;
      for (std::size_t k = 0; k < words.size();) {
        if (k > 0 && tokens[at + k].spaceBefore) spaceSince_ = true;
        const bool asVerb = std::exchange(verbNext, false);
        const std::size_t phrase = LeadsGrammar(words[k]) ? 0 : Phrase(words, k, sense);
        if (phrase) {
          k += phrase;
          AfterNoun(false);
          continue;
        }
        if (const auto grammar = GrammarAt(words, k, sense)) {
          // "before you close it": the "之前" of "在…之前" ends the clause.
          if (justOpened_) holdToEnd_ = true;
          Append(grammar->chinese, false);
          verbNext = grammar->verbFollows;
          question = question || grammar->question;
          k += grammar->words;
          continue;
        }
        if (std::find(std::begin(kDroppedWords), std::end(kDroppedWords), words[k]) != std::end(kDroppedWords)) {
          ++k;
          continue;
        }
        if (const std::size_t taken = Phrase(words, k, sense)) {
          k += taken;
          AfterNoun(false);
          continue;
        }
        const std::string& word = words[k];
        // "quickly closed": an adverb keeps the verb's place open.
        if (word.ends_with("ly") && asVerb) verbNext = true;
        if (word.size() > 2 && word.ends_with("'s") && !FunctionWordRendering(word)) {
          const std::string owner = RenderingsOf(word.substr(0, word.size() - 2));
          if (!owner.empty()) {
            Append(std::string(FirstOf(owner)) + "的", false);
            ++k;
            continue;
          }
        }
        // "the bus leaves": a "-ves" word after a noun is the verb's.
        const bool verbAfterNoun = word.ends_with("ves") && k > 0 && !IsDeterminer(words[k - 1]) &&
                                   AdjectiveDegreeOf(words[k - 1]) == AdjectiveDegree::kNone &&
                                   !FunctionWordRendering(words[k - 1]);
        const std::string_view form = verbAfterNoun ? std::string_view(word).substr(0, word.size() - 1) : word;
        if (const std::string found = RenderingsOf(form, asVerb || verbAfterNoun || IsPastForm(word)); !found.empty()) {
          AppendWithAfter(FirstOf(found));
          AfterNoun(IsDeterminer(word) || AdjectiveDegreeOf(word) != AdjectiveDegree::kNone);
        } else {
          Append(std::string(tokens[at + k].text) + std::string(kUnknownMark), true);
        }
        ++k;
      }
      FlushAfter();
      at = end;
    }
    FlushAfter();
    return std::move(chinese_);
  }

 private:
  static std::string Joined(const std::vector<std::string_view>& headwords) {
    std::string joined;
    for (const std::string_view headword : headwords)
      joined += std::string(joined.empty() ? "" : "; ") + std::string(headword);
    return joined;
  }

  static std::string WithRest(std::string_view first, const std::vector<std::string_view>* rest) {
    std::string joined(first);
    if (rest)
      for (const std::string_view headword : *rest)
        if (headword != first) joined += "; " + std::string(headword);
    return joined;
  }

  // The longest phrase of two to four words at words[at] that a gloss holds,
  // its first or last word in any form ("looking for", "train stations");
  // how many words it took, or 0. A phrase ending in a grammar word gives
  // way to the grammar there ("closes at five" is no "close at").
  std::size_t Phrase(const std::vector<std::string>& words, std::size_t at, const WordSense& sense) {
    for (std::size_t count = std::min(Dictionary::kLongestPhraseWords, words.size() - at); count >= 2; --count) {
      if (GrammarAt(words, at + count - 1, sense)) continue;
      std::string middle;
      for (std::size_t k = at + 1; k + 1 < at + count; ++k) middle += words[k] + " ";
      for (const std::string& first : BaseFormCandidates(words[at]))
        for (const std::string& last : BaseFormCandidates(words[at + count - 1])) {
          std::string phrase = first;
          phrase.append(" ").append(middle).append(last);
          const auto* found = dictionary_.ChineseFor(phrase);
          if (!found) continue;
          AppendWithAfter((*found)[0]);
          return count;
        }
    }
    return 0;
  }

  // Pieces in Latin letters or digits keep a space between them where the
  // source had one; Chinese needs none.
  void Append(std::string_view piece, bool latin) {
    if (piece.empty()) return;
    if (latin && lastLatin_ && spaceSince_) chinese_ += ' ';
    chinese_ += piece;
    lastLatin_ = latin;
    spaceSince_ = false;
  }

  // "在…里": 在, the noun that follows, then 里.
  void AppendWithAfter(std::string_view rendering) {
    const std::size_t gap = rendering.find("…");
    if (gap == std::string_view::npos) return Append(rendering, false);
    FlushAfter();
    Append(rendering.substr(0, gap), false);
    after_ = rendering.substr(gap + std::string_view("…").size());
    afterPending_ = justOpened_ = true;
  }

  // A word that qualifies a noun to come keeps the "里" of "在…里" waiting.
  void AfterNoun(bool qualifier) {
    if (afterPending_ && !justOpened_ && !holdToEnd_ && !qualifier) FlushAfter();
    justOpened_ = false;
  }
  void FlushAfter() {
    if (afterPending_) Append(after_, false);
    afterPending_ = holdToEnd_ = false;
  }

  const Dictionary& dictionary_;
  std::string chinese_;
  bool lastLatin_ = false, spaceSince_ = false;
  std::string after_;
  bool afterPending_ = false, justOpened_ = false, holdToEnd_ = false;
};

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
  if (!trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), IsWordByte)) {
    const std::string found = Renderer(dictionary).Word(Lower(trimmed));
    return found.empty() ? std::string(trimmed) + std::string(kUnknownMark) : found;
  }
  return Renderer(dictionary).Sentence(trimmed);
}

}  // namespace lorvane::service
