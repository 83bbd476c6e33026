// Chinese text to English by the dictionary: the text is cut into its
// likeliest words, and each is rendered.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "service/dictionary.h"

namespace lorvane::service {

// Marks a word the dictionary does not know; the word itself stays as written.
inline constexpr std::string_view kUnknownMark = "(?)";

// The gloss a headword takes inside a phrase: the first sense a reader can
// use (not a bare note in parentheses, not literary, bound-form or variant
// senses), cut at its first "," or ";" outside parentheses, without remarks
// in parentheses or a leading "to".
std::string PhraseGloss(const std::vector<std::string_view>& senses);
// The same gloss, and whether the sense it comes from is a verb's ("to ...").
struct PhraseSense {
  std::string gloss;
  bool verb = false;
};
PhraseSense PhraseSenseOf(const std::vector<std::string_view>& senses);

// How a run of ideographs is cut into words: the longest headword first, or
// the cut whose words are likeliest by their frequency in modern Chinese
// ("在教室" is 在 教室, not 在教 室).
enum class Segmentation { LongestMatch, Frequency };

// The words of a run of ideographs, in order: headwords, and single
// characters the dictionary does not know.
std::vector<std::string_view> IdeographWords(const Dictionary& dictionary, std::string_view run,
                                             Segmentation segmentation);

// One headword: all its senses, joined by "; ". Several: the words read in
// their sentence (see RenderChineseSentence). Characters outside the
// dictionary are kept, and unknown ideographs marked. The text is valid UTF-8.
std::string ChineseToEnglish(const Dictionary& dictionary, std::string_view text);

}  // namespace lorvane::service
