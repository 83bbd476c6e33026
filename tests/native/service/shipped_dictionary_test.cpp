// The committed index, as converted from CC-CEDICT, read by the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "service/dictionary.h"
#include "service/preferred_renderings.h"
#include "service/translation_service.h"

namespace lorvane::service {
namespace {

TEST(ShippedDictionary, TranslatesCommonWordsBothWays) {
  // The path is a macro that the build has to define. The assertion must end the test on a failed
  // load, since the loop below dereferences the result.
  const auto dictionary = Dictionary::Load(LORVANE_SHIPPED_DICTIONARY);
  ASSERT_TRUE(dictionary);
  EXPECT_GT(dictionary->size(), 100000u);
  // No body names a direction, so each case also relies on the service telling it from the text.
  // Replies are compared byte for byte, so an index with other glosses or another ranking needs
  // new expectations here.
  const std::pair<const char*, const char*> cases[] = {
      {"query=%E4%BD%A0%E5%A5%BD", R"j({"from":"zh", "to":"en", "dst":"hello; hi"})j"},            // 你好
      {"query=%E4%B8%96%E7%95%8C", R"j({"from":"zh", "to":"en", "dst":"world"})j"},                // 世界
      {"query=%E6%88%91%E7%88%B1%E4%BD%A0", R"j({"from":"zh", "to":"en", "dst":"I love you"})j"},  // 我爱你
      {"query=dog", R"j({"from":"en", "to":"zh", "dst":"狗; 犬; 狗子"})j"},
      {"query=rain", R"j({"from":"en", "to":"zh", "dst":"雨; 下雨; 雨水"})j"},
      {"query=hoped", R"j({"from":"en", "to":"zh", "dst":"希望; 愿; 望"})j"},
      {"query=%E6%B9%96%E5%8C%97",
       R"j({"from":"zh", "to":"en", "dst":"Hubei Province, capital Wuhan 武汉市 (abbr. to 鄂)"})j"},       // 湖北
      {"query=%E4%BB%96%E8%A2%AB%E6%89%93%E4%BA%86", R"j({"from":"zh", "to":"en", "dst":"he by hit"})j"},  // 他被打了
      {"query=I love books. Dogs run!",
       R"j({"from":"en", "to":"zh", "html":"<p>I love books. Dogs run!<\/p><p>译文<\/p><p>我爱书。<\/p><p>狗跑！<\/p>"})j"},
  };
  for (const auto& [body, reply] : cases) {
    SCOPED_TRACE(body);
    EXPECT_EQ(AnswerTranslation(*dictionary, body).body, reply);
  }
  // A path with no file behind it yields a false result, not an exception, so a caller has to test
  // it.
  EXPECT_FALSE(Dictionary::Load("/nonexistent/cedict_index.txt"));
}

// Each preferred rendering is a headword the dictionary glosses with that very
// word ("to save", "(computing) to save (a file etc)", "folder") or a phrase
// of two it heads.
TEST(ShippedDictionary, GlossesEveryPreferredRenderingWithItsWord) {
  const auto dictionary = Dictionary::Load(LORVANE_SHIPPED_DICTIONARY);
  ASSERT_TRUE(dictionary);
  const auto glossesAs = [](std::string_view sense, std::string_view word) {
    std::string plain;
    int depth = 0;
    for (const char c : sense) {
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (depth == 0 && c != ')') plain += c;
    }
    for (std::size_t at = 0; at != std::string::npos;) {
      const std::size_t end = plain.find(';', at);
      std::string gloss = plain.substr(at, end == std::string::npos ? std::string::npos : end - at);
      gloss.erase(0, gloss.find_first_not_of(' '));
      gloss.erase(gloss.find_last_not_of(' ') + 1);
      if (gloss.starts_with("to ")) gloss.erase(0, 3);
      // "print out", "computer program": the word heads a phrase of two.
      const std::string w(word);
      const bool headsTwo =
          (gloss.starts_with(w + " ") || gloss.ends_with(" " + w)) && std::count(gloss.begin(), gloss.end(), ' ') == 1;
      if (gloss == w || headsTwo) return true;
      at = end == std::string::npos ? end : end + 1;
    }
    return false;
  };
  for (const PreferredRendering& row : PreferredRenderings()) {
    SCOPED_TRACE(std::string(row.english) + " " + std::string(row.chinese));
    const auto senses = dictionary->SensesOf(row.chinese);
    ASSERT_FALSE(senses.empty());
    EXPECT_TRUE(std::any_of(senses.begin(), senses.end(),
                            [&](std::string_view sense) { return glossesAs(sense, row.english); }));
  }
}

}  // namespace
}  // namespace lorvane::service
