#include "service/dictionary.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <tuple>

#include "service/utf8_text.h"

namespace lorvane::service {
namespace {

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.emplace_back(text.substr(at, end - at));
    if (end == std::string_view::npos) return parts;
    at = end + separator.size();
  }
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
// renders ("dog", "love"), or nothing when it is more than one word.
struct Keyword {
  std::string word;
  bool qualified = false;  // the gloss carried a remark in parentheses
};

std::optional<Keyword> KeywordOf(std::string_view gloss) {
  Keyword key;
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
  const std::size_t first = plain.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  plain = plain.substr(first, plain.find_last_not_of(' ') - first + 1);
  for (const std::string_view lead : {"to ", "a ", "an ", "the "})
    if (plain.rfind(lead, 0) == 0) plain.erase(0, lead.size());
  if (plain.empty()) return std::nullopt;
  for (const char c : plain)
    if (!(c >= 'a' && c <= 'z') && c != '-' && c != '\'') return std::nullopt;
  key.word = std::move(plain);
  return key;
}

}  // namespace

Dictionary Dictionary::FromText(std::string_view text) {
  Dictionary dictionary;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || !IsValidUtf8(line)) continue;
    const std::string_view headword = line.substr(0, tab);
    std::vector<std::string> senses;
    for (const std::string& sense : Split(line.substr(tab + 1), "/"))
      if (const auto first = sense.find_first_not_of(' '); first != std::string::npos)
        senses.push_back(sense.substr(first, sense.find_last_not_of(' ') - first + 1));
    if (senses.empty()) continue;
    dictionary.longestHeadwordBytes_ = std::max(dictionary.longestHeadwordBytes_, headword.size());
    dictionary.senses_.emplace(std::string(headword), std::move(senses));
  }
  dictionary.BuildReverseIndex();
  return dictionary;
}

std::optional<Dictionary> Dictionary::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  Dictionary dictionary = FromText(text.str());
  if (dictionary.size() == 0) return std::nullopt;
  return dictionary;
}

namespace {

// How many headwords use each character: a common character is in many
// compounds, so this stands in for how common a headword is.
std::unordered_map<char32_t, std::size_t> CompoundCounts(const auto& senses) {
  std::unordered_map<char32_t, std::size_t> counts;
  for (const auto& [headword, _] : senses) {
    for (std::size_t at = 0; at < headword.size();) {
      const CodePoint c = CodePointAt(headword, at);
      if (headword.find(headword.substr(at, c.length)) == at) ++counts[c.value];
      at += c.length;
    }
  }
  return counts;
}

std::size_t RarestCharacterCount(std::string_view headword, const std::unordered_map<char32_t, std::size_t>& counts) {
  std::size_t rarest = SIZE_MAX;
  for (std::size_t at = 0; at < headword.size();) {
    const CodePoint c = CodePointAt(headword, at);
    rarest = std::min(rarest, counts.at(c.value));
    at += c.length;
  }
  return rarest;
}

}  // namespace

// Ranks every headword that one of its glosses renders as a single English
// word: earlier senses and glosses first, then plain glosses before ones with
// a remark, then shorter headwords, then headwords of more common characters.
void Dictionary::BuildReverseIndex() {
  const auto compounds = CompoundCounts(senses_);
  using Candidate = std::tuple<std::size_t, std::size_t, std::string_view>;  // rank, rarity, headword
  std::unordered_map<std::string, std::vector<Candidate>> candidates;
  for (const auto& [headword, senses] : senses_) {
    if (!AllIdeographs(headword)) continue;
    const std::size_t length = CharacterCount(headword);
    const std::size_t rarity = SIZE_MAX - RarestCharacterCount(headword, compounds);
    for (std::size_t sense = 0; sense < senses.size(); ++sense) {
      const std::vector<std::string> glosses = Split(senses[sense], "; ");
      for (std::size_t gloss = 0; gloss < glosses.size(); ++gloss) {
        const auto key = KeywordOf(glosses[gloss]);
        if (!key) continue;
        const std::size_t rank = sense * 4 + gloss + (key->qualified ? 2 : 0) + (length - 1);
        candidates[key->word].emplace_back(rank, rarity, headword);
      }
    }
  }
  for (auto& [word, found] : candidates) {
    std::sort(found.begin(), found.end());
    std::vector<std::string>& kept = renderings_[word];
    for (const auto& [rank, rarity, headword] : found) {
      if (std::find(kept.begin(), kept.end(), headword) != kept.end()) continue;
      kept.emplace_back(headword);
      if (kept.size() == kRenderingsKept) break;
    }
  }
}

const std::vector<std::string>* Dictionary::SensesOf(std::string_view headword) const {
  const auto found = senses_.find(headword);
  return found == senses_.end() ? nullptr : &found->second;
}

std::size_t Dictionary::LongestHeadwordAt(std::string_view text, std::size_t at) const {
  std::size_t best = 0;
  for (std::size_t end = at; end < text.size() && end - at < longestHeadwordBytes_;) {
    end += CodePointAt(text, end).length;
    if (senses_.contains(text.substr(at, end - at))) best = end - at;
  }
  return best;
}

const std::vector<std::string>* Dictionary::ChineseFor(std::string_view englishWord) const {
  const auto found = renderings_.find(englishWord);
  return found == renderings_.end() ? nullptr : &found->second;
}

}  // namespace lorvane::service
