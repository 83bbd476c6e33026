#include "service/dictionary.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <cmath>
#include <fstream>
#include <iterator>

#include "service/function_words.h"
#include "service/utf8_text.h"

namespace lorvane::service {
namespace {

constexpr char kReferenceMark = '@';
constexpr int kMaxReferenceHops = 3;
// How much a word's frequency counts against its place among the senses
// (tuned on the quality bench's reference list).
constexpr double kFrequencyWeight = 1.5;

template <typename Each>
void ForEachPart(std::string_view text, std::string_view separator, Each each) {
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    each(text.substr(at, end - at));
    if (end == std::string_view::npos) return;
    at = end + separator.size();
  }
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool AllIdeographs(std::string_view word) {
  for (std::size_t at = 0; at < word.size();) {
    const CodePoint c = CodePointAt(word, at);
    if (!IsCjkIdeograph(c.value)) return false;
    at += c.length;
  }
  return !word.empty();
}

std::size_t CharacterCount(std::string_view word) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < word.size(); ++count) at += CodePointAt(word, at).length;
  return count;
}

// A gloss such as "(literary) dog" or "to love" as the one English word it
// renders ("dog", "love"), or nothing when it is more than one word. The
// word is a view into the gloss when it is written there as it is, and
// otherwise kept in `store`.
struct Keyword {
  std::string_view word;
  bool qualified = false;  // the gloss carried a remark in parentheses
};

bool IsKeywordByte(char c) { return (c >= 'a' && c <= 'z') || c == '-' || c == '\''; }

std::string_view WithoutLead(std::string_view word) {
  word = Trim(word);
  for (const std::string_view lead : {"to ", "be ", "a ", "an ", "the "})
    if (word.starts_with(lead)) word.remove_prefix(lead.size());
  return word;
}

bool IsOneWord(std::string_view word) { return !word.empty() && std::all_of(word.begin(), word.end(), IsKeywordByte); }

// "look at", "wait for", "listen to": the verb, taken as a qualified gloss.
std::optional<Keyword> PhrasalVerb(std::string_view words) {
  constexpr std::string_view kParticles[] = {"at",    "to",   "for", "after", "on",   "up",  "in",  "into",
                                             "about", "with", "of",  "from",  "over", "out", "off", "down"};
  const std::size_t space = words.find(' ');
  // "going to", "hoping to" are no verb of their own.
  const std::string_view verb = words.substr(0, space);
  if (space == std::string_view::npos || !IsOneWord(verb) || verb.ends_with("ing") || verb.ends_with("ed"))
    return std::nullopt;
  const std::string_view rest = words.substr(space + 1);
  if (std::find(std::begin(kParticles), std::end(kParticles), rest) == std::end(kParticles)) return std::nullopt;
  return Keyword{words.substr(0, space), true};
}

std::optional<Keyword> KeywordOf(std::string_view gloss, std::deque<std::string>& store) {
  Keyword key;
  key.word = WithoutLead(gloss);
  if (IsOneWord(key.word)) return key;
  if (gloss.find_first_of("()ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos) return PhrasalVerb(key.word);
  std::string plain;
  int depth = 0;
  for (const char c : gloss) {
    if (c == '(')
      ++depth, key.qualified = true;
    else if (c == ')')
      depth = std::max(depth - 1, 0);
    else if (depth == 0)
      plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::string_view word = WithoutLead(plain);
  if (IsOneWord(word)) {
    key.word = store.emplace_back(word);
    return key;
  }
  const auto phrasal = PhrasalVerb(word);
  if (!phrasal) return std::nullopt;
  return Keyword{store.emplace_back(phrasal->word), true};
}

// Words CC-CEDICT writes for "somebody", "something" and the like: a gloss
// holding one is a pattern, not a phrase anyone writes.
bool IsPlaceholder(std::string_view word) {
  for (const std::string_view placeholder : {"sb", "sth", "etc", "oneself", "one's", "sb's", "sth's", "e.g"})
    if (word == placeholder) return true;
  return false;
}

// A gloss of two to four plain words ("train station", "to look for", "no
// charge") as its phrase, remarks in parentheses dropped.
std::optional<std::string_view> PhraseOf(std::string_view gloss, std::deque<std::string>& store) {
  std::string plain;
  int depth = 0;
  for (const char c : gloss) {
    if (c == '(')
      ++depth;
    else if (c == ')')
      depth = std::max(depth - 1, 0);
    else if (depth == 0)
      plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::string_view words = WithoutLead(plain);
  std::size_t count = 0;
  bool fits = !words.empty();
  ForEachPart(words, " ", [&](std::string_view word) {
    ++count;
    fits = fits && IsOneWord(word) && !IsPlaceholder(word);
  });
  if (!fits || count < 2 || count > Dictionary::kLongestPhraseWords) return std::nullopt;
  if (gloss.find_first_of("()ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos) return WithoutLead(gloss);
  return store.emplace_back(words);
}

// "to close", "(computing) to save (a file etc)": a verb's gloss.
bool IsVerbGloss(std::string_view gloss) {
  while (gloss.starts_with('(')) {
    const std::size_t close = gloss.find(')');
    if (close == std::string_view::npos) return false;
    gloss = Trim(gloss.substr(close + 1));
  }
  return gloss.starts_with("to ");
}

}  // namespace

Dictionary Dictionary::FromText(std::string_view text) { return FromOwnedText(std::string(text)); }

Dictionary Dictionary::FromOwnedText(std::string source) {
  Dictionary dictionary;
  dictionary.text_ = std::make_unique<std::string>(std::move(source));
  const std::string_view text = *dictionary.text_;
  const bool allValid = IsValidUtf8(text);
  std::vector<Entry>& entries = dictionary.entries_;
  entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || (!allValid && !IsValidUtf8(line))) continue;
    Entry entry{line.substr(0, tab), line.substr(tab + 1)};
    if (const std::size_t countTab = entry.senses.find('\t'); countTab != std::string_view::npos) {
      const std::string_view count = entry.senses.substr(countTab + 1);
      std::from_chars(count.data(), count.data() + count.size(), entry.count);
      entry.senses = entry.senses.substr(0, countTab);
    }
    if (entry.senses.find_first_not_of(" /") == std::string_view::npos) continue;  // no sense at all
    dictionary.longestHeadwordBytes_ = std::max(dictionary.longestHeadwordBytes_, entry.headword.size());
    entries.push_back(entry);
  }
  const auto byHeadword = [](const Entry& a, const Entry& b) { return a.headword < b.headword; };
  if (!std::is_sorted(entries.begin(), entries.end(), byHeadword))
    std::stable_sort(entries.begin(), entries.end(), byHeadword);
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.headword == b.headword; }),
                entries.end());
  return dictionary;
}

std::optional<Dictionary> Dictionary::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text;
  file.seekg(0, std::ios::end);
  text.resize(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
  file.seekg(0, std::ios::beg);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file) return std::nullopt;
  Dictionary dictionary = FromOwnedText(std::move(text));
  if (dictionary.size() == 0) return std::nullopt;
  return dictionary;
}

const Dictionary::Entry* Dictionary::Find(std::string_view headword) const {
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), headword,
                                      [](const Entry& e, std::string_view word) { return e.headword < word; });
  return found == entries_.end() || found->headword != headword ? nullptr : &*found;
}

const Dictionary::Entry* Dictionary::Resolve(std::string_view headword) const {
  const Entry* entry = Find(headword);
  for (int hop = 0; entry && entry->senses.starts_with(kReferenceMark); ++hop)
    entry = hop == kMaxReferenceHops ? nullptr : Find(entry->senses.substr(1));
  return entry;
}

std::vector<std::string_view> Dictionary::SensesOf(std::string_view headword) const {
  std::vector<std::string_view> senses;
  if (const Entry* entry = Resolve(headword))
    ForEachPart(entry->senses, "/", [&senses](std::string_view sense) {
      if (!Trim(sense).empty()) senses.push_back(Trim(sense));
    });
  return senses;
}

std::uint32_t Dictionary::CountOf(std::string_view headword) const {
  const Entry* entry = Resolve(headword);
  return entry ? entry->count : 0;
}

std::vector<Dictionary::Match> Dictionary::HeadwordsAt(std::string_view text, std::size_t at) const {
  std::vector<Match> matches;
  auto from = entries_.begin();  // every longer headword sorts after the shorter prefix
  for (std::size_t end = at; end < text.size() && end - at < longestHeadwordBytes_;) {
    end += CodePointAt(text, end).length;
    const std::string_view prefix = text.substr(at, end - at);
    from = std::lower_bound(from, entries_.end(), prefix,
                            [](const Entry& e, std::string_view word) { return e.headword < word; });
    if (from == entries_.end() || !from->headword.starts_with(prefix)) break;  // no longer headword either
    if (from->headword == prefix) matches.push_back({end - at, CountOf(prefix)});
  }
  return matches;
}

std::size_t Dictionary::LongestHeadwordAt(std::string_view text, std::size_t at) const {
  const std::vector<Match> matches = HeadwordsAt(text, at);
  return matches.empty() ? 0 : matches.back().length;
}

// Ranks every headword that one of its glosses renders as a single English
// word. A headword's place among its senses counts (earlier senses and
// glosses first, plain glosses before ones with a remark), and so does how
// common it is in modern Chinese: "rain" is 雨 before any rare character
// glossed "rain". Particles get no credit for their frequency, which comes
// from their grammar, not their senses, and so do grammatical words.
void Dictionary::BuildReverseIndex() const {
  struct Candidate {
    std::string_view word;
    float score;
    std::uint32_t entry;
    bool verb;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(entries_.size() * 2);
  for (std::uint32_t index = 0; index < entries_.size(); ++index) {
    const Entry& entry = entries_[index];
    if (entry.senses.starts_with(kReferenceMark) || !AllIdeographs(entry.headword)) continue;
    const bool grammatical = SentenceGlossOf(entry.headword).has_value();
    const double common = grammatical ? 0.0 : kFrequencyWeight * std::log1p(static_cast<double>(entry.count));
    // Modern Chinese words are mostly two characters; a single one is often
    // a bound form, a longer one a compound.
    const std::size_t characters = CharacterCount(entry.headword);
    const double length = characters == 2 ? -1.0 : 0.5 * static_cast<double>(characters > 2 ? characters - 2 : 0);
    int sense = 0;
    ForEachPart(entry.senses, "/", [&](std::string_view senseText) {
      int gloss = 0;
      ForEachPart(senseText, "; ", [&](std::string_view glossText) {
        const auto phrase = PhraseOf(glossText, keywords_);
        if (const auto key = KeywordOf(glossText, keywords_)) {
          const double place = 2.0 * sense + 1.0 * gloss + (key->qualified ? 2.0 : 0.0) + length;
          // "to look for" makes "look" no verb of that headword.
          const bool verb = !phrase && IsVerbGloss(Trim(glossText));
          candidates.push_back({key->word, static_cast<float>(common - place), index, verb});
        }
        if (phrase) {
          const double place = 2.0 * sense + 1.0 * gloss + length;
          candidates.push_back({*phrase, static_cast<float>(common - place), index, false});
        }
        ++gloss;
      });
      ++sense;
    });
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.word != b.word) return a.word < b.word;
    return a.score != b.score ? a.score > b.score : a.entry < b.entry;
  });
  for (std::size_t at = 0; at < candidates.size();) {
    Rendering rendering{candidates[at].word, {}, {}};
    for (; at < candidates.size() && candidates[at].word == rendering.word; ++at) {
      const std::string_view headword = entries_[candidates[at].entry].headword;
      for (auto* kept : {&rendering.headwords, candidates[at].verb ? &rendering.verbs : nullptr})
        if (kept && kept->size() < kRenderingsKept && std::find(kept->begin(), kept->end(), headword) == kept->end())
          kept->push_back(headword);
    }
    renderings_.push_back(std::move(rendering));
  }
}

void Dictionary::PrepareEnglish() const {
  std::call_once(*englishPrepared_, [this] { BuildReverseIndex(); });
}

const Dictionary::Rendering* Dictionary::RenderingOf(std::string_view englishWord) const {
  PrepareEnglish();
  const auto found = std::lower_bound(renderings_.begin(), renderings_.end(), englishWord,
                                      [](const Rendering& r, std::string_view word) { return r.word < word; });
  return found == renderings_.end() || found->word != englishWord ? nullptr : &*found;
}

const std::vector<std::string_view>* Dictionary::ChineseFor(std::string_view englishWord) const {
  const Rendering* rendering = RenderingOf(englishWord);
  return rendering ? &rendering->headwords : nullptr;
}

std::vector<std::string_view> Dictionary::VerbChineseFor(std::string_view englishWord) const {
  const Rendering* rendering = RenderingOf(englishWord);
  return rendering ? rendering->verbs : std::vector<std::string_view>{};
}

}  // namespace lorvane::service
