// The Chinese–English dictionary: English senses and a corpus count by
// headword (traditional and cross-referenced headwords read as the word they
// point at), and a reverse index from English words, and from the phrases of
// two to four words the glosses hold, to the headwords that best render them. All views point into the dictionary's own
// text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace lorvane::service {

class Dictionary {
 public:
  // Lines "<headword>\t<sense>/<sense>/...[\t<count>]" or "<headword>\t@<other
  // headword>" (UTF-8), in any order; lines without a tab are skipped, and
  // the first line of a repeated headword wins.
  static Dictionary FromText(std::string_view text);
  static std::optional<Dictionary> Load(const std::string& path);

  // The headword's senses in order; empty for a word not in the dictionary.
  std::vector<std::string_view> SensesOf(std::string_view headword) const;
  // How often the headword occurs in the frequency corpus; 0 when unknown.
  std::uint32_t CountOf(std::string_view headword) const;
  // Byte length of the longest headword that starts at text[at]; 0 for none.
  std::size_t LongestHeadwordAt(std::string_view text, std::size_t at) const;
  // Every headword that starts at text[at], shortest first: its byte length
  // and CountOf.
  struct Match {
    std::size_t length;
    std::uint32_t count;
  };
  std::vector<Match> HeadwordsAt(std::string_view text, std::size_t at) const;
  // Headwords for one lower-case English word, best first (at most kRenderingsKept).
  // The index behind it is built on the first call (any thread; others wait),
  // so that Chinese is answered as soon as the text is read.
  // A phrase is looked up the same way, its words lower case and one space apart.
  const std::vector<std::string_view>* ChineseFor(std::string_view englishWord) const;
  // Headwords whose gloss is the verb ("to close"), best first; empty when no
  // gloss reads the word as a verb.
  std::vector<std::string_view> VerbChineseFor(std::string_view englishWord) const;
  void PrepareEnglish() const;

  std::size_t size() const { return entries_.size(); }
  static constexpr std::size_t kRenderingsKept = 3;
  static constexpr std::size_t kLongestPhraseWords = 4;

 private:
  struct Entry {
    std::string_view headword;
    std::string_view senses;  // "@<headword>" for a cross-reference
    std::uint32_t count = 0;
  };
  struct Rendering {
    std::string_view word;
    std::vector<std::string_view> headwords;
    std::vector<std::string_view> verbs;
  };
  const Rendering* RenderingOf(std::string_view englishWord) const;
  static Dictionary FromOwnedText(std::string source);
  const Entry* Find(std::string_view headword) const;
  // The entry a headword stands for once cross-references are followed.
  const Entry* Resolve(std::string_view headword) const;
  void BuildReverseIndex() const;

  std::unique_ptr<std::string> text_;  // held apart so that moves keep the views valid
  std::vector<Entry> entries_;         // sorted by headword
  // Built once, by PrepareEnglish.
  std::unique_ptr<std::once_flag> englishPrepared_ = std::make_unique<std::once_flag>();
  mutable std::deque<std::string> keywords_;   // English words not written as such in the text
  mutable std::vector<Rendering> renderings_;  // sorted by word
  std::size_t longestHeadwordBytes_ = 0;
};

}  // namespace lorvane::service
