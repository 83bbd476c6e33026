// lorvane_segmentation_bench DICTIONARY SEGMENTED
//
// How the service cuts Chinese into words, against sentences cut by hand
// (bench/service/quality/segmented.txt, words separated by spaces): word
// boundaries found (precision, recall, F1) and sentences cut exactly right,
// for the longest-match cut and the frequency cut side by side.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "service/chinese_to_english.h"
#include "service/dictionary.h"

namespace {

using lorvane::service::Segmentation;

// Turns a cut into the set of byte offsets where its words end, by a running sum of the word
// lengths: words of 3 and 6 bytes give {3, 9}. Two cuts of the same text can then be compared
// offset by offset. The start, 0, is not in the set.
std::set<std::size_t> Boundaries(const std::vector<std::string>& words) {
  std::set<std::size_t> ends;
  std::size_t at = 0;
  for (const std::string& word : words) ends.insert(at += word.size());
  return ends;
}

// Sums over all sentences, so the printed ratios weigh each boundary alike, not each sentence.
struct Score {
  std::size_t found = 0, right = 0, expected = 0, exact = 0, sentences = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lorvane_segmentation_bench DICTIONARY SEGMENTED\n");
    return 2;
  }
  const auto dictionary = lorvane::service::Dictionary::Load(argv[1]);
  if (!dictionary) return 1;
  std::ifstream file(argv[2]);
  Score scores[2];
  // scores, ways and names share the index k, so their order must stay the same.
  const Segmentation ways[2] = {Segmentation::LongestMatch, Segmentation::Frequency};
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> expected;
    std::string text;
    for (std::size_t at = 0; at < line.size();) {
      // The last word has no space after it: find gives npos, and min brings that back to the
      // line's end. Doubled spaces give end == at and add no word.
      const std::size_t end = std::min(line.find(' ', at), line.size());
      if (end > at) expected.push_back(line.substr(at, end - at)), text += expected.back();
      at = end + 1;
    }
    const std::set<std::size_t> want = Boundaries(expected);
    for (int k = 0; k < 2; ++k) {
      std::vector<std::string> got;
      for (const auto word : lorvane::service::IdeographWords(*dictionary, text, ways[k])) got.emplace_back(word);
      const std::set<std::size_t> have = Boundaries(got);
      Score& s = scores[k];
      ++s.sentences;
      s.found += have.size();
      s.expected += want.size();
      // count is 0 or 1 here. With want {3, 9} and have {3, 6, 9}, right grows by 2, found by 3
      // and expected by 2: precision 66.7 %, recall 100 %, F1 80 %.
      for (const std::size_t b : have) s.right += want.count(b);
      s.exact += have == want;
    }
  }
  std::printf("| cut | boundary precision | recall | F1 | sentences exactly right |\n|---|---|---|---|---|\n");
  const char* names[2] = {"longest match", "frequency"};
  for (int k = 0; k < 2; ++k) {
    const Score& s = scores[k];
    const double p = 100.0 * s.right / s.found, r = 100.0 * s.right / s.expected;
    std::printf("| %s | %.1f %% | %.1f %% | %.1f %% | %zu/%zu |\n", names[k], p, r, 2 * p * r / (p + r), s.exact,
                s.sentences);
  }
}
