// lorvane_long_text_bench DICTIONARY
//
// Time to read long texts in context, at 10 000 and 20 000 characters: a
// real paragraph and runs of the words whose rules look across their clause
// (在 ... 之前, 又 ... 又, 从 ... 到, particles, numerals, units after digits,
// English grammar words). Twice the text should take about twice the time.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "service/chinese_to_english.h"
#include "service/dictionary.h"
#include "service/english_to_chinese.h"
#include "service/utf8_text.h"

namespace {

struct Text {
  const char* name;
  std::string_view unit;  // repeated to the length asked
  bool chinese;
};
constexpr Text kTexts[] = {
    {"paragraph zh", "我昨天在北京见到了他。他说他们下周一要去上海开会，我们都觉得这个计划很好。", true},
    {"在 ...", "在", true},
    {"又 ...", "又", true},
    {"他到 ...", "他到", true},
    {"着 ...", "着", true},
    {"十 ...", "十", true},
    {"3万 ...", "3万", true},
    {"paragraph en", "I would like to look for the train station, but there is too much traffic. ", false},
    {"to to to", "to ", false},
    {"don't ...", "don't ", false},
};

// The unit repeated to at least this many characters.
std::string Repeated(std::string_view unit, std::size_t characters) {
  std::size_t perUnit = 0;
  for (std::size_t at = 0; at < unit.size(); ++perUnit) at += lorvane::service::CodePointAt(unit, at).length;
  std::string text;
  for (std::size_t n = 0; n < characters; n += perUnit) text += unit;
  return text;
}

double Milliseconds(const lorvane::service::Dictionary& dictionary, const Text& t, std::size_t characters) {
  const std::string text = Repeated(t.unit, characters);
  const auto start = std::chrono::steady_clock::now();
  const std::string out = t.chinese ? lorvane::service::ChineseToEnglish(dictionary, text)
                                    : lorvane::service::EnglishToChinese(dictionary, text);
  const auto end = std::chrono::steady_clock::now();
  if (out.empty()) std::fprintf(stderr, "%s: no answer\n", t.name);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lorvane_long_text_bench DICTIONARY\n");
    return 2;
  }
  const auto dictionary = lorvane::service::Dictionary::Load(argv[1]);
  if (!dictionary) return 1;
  dictionary->PrepareEnglish();
  std::printf("| text | 10 000 characters | 20 000 characters | ratio |\n|---|---|---|---|\n");
  for (const Text& t : kTexts) {
    const double shorter = Milliseconds(*dictionary, t, 10'000), longer = Milliseconds(*dictionary, t, 20'000);
    std::printf("| %s | %.1f ms | %.1f ms | %.1f |\n", t.name, shorter, longer, longer / shorter);
  }
}
