// The Chinese–English dictionary: English senses by simplified headword, and
// a reverse index from single English words to the headwords that best
// render them.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lorvane::service {

class Dictionary {
 public:
  // Lines "<headword>\t<sense>/<sense>/..." (UTF-8); lines without a tab are skipped.
  static Dictionary FromText(std::string_view text);
  static std::optional<Dictionary> Load(const std::string& path);

  // The headword's senses in order, or nullptr for a word not in the dictionary.
  const std::vector<std::string>* SensesOf(std::string_view headword) const;
  // Byte length of the longest headword that starts at text[at]; 0 for none.
  std::size_t LongestHeadwordAt(std::string_view text, std::size_t at) const;
  // Headwords for one lower-case English word, best first (at most kRenderingsKept).
  const std::vector<std::string>* ChineseFor(std::string_view englishWord) const;

  std::size_t size() const { return senses_.size(); }
  static constexpr std::size_t kRenderingsKept = 3;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>>;
  void BuildReverseIndex();

  Map senses_;
  Map renderings_;
  std::size_t longestHeadwordBytes_ = 0;
};

}  // namespace lorvane::service
