// The service from form body to reply bytes, against the fixture dictionary.
#include <gtest/gtest.h>

#include <string>

#include "service/translation_service.h"
#include "tests/native/service/fixture_dictionary.h"

namespace lorvane::service {
namespace {

using testing_support::FixtureDictionary;

struct ReplyCase {
  const char* body;
  const char* reply;
};

void ExpectReplies(const std::vector<ReplyCase>& cases) {
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.body);
    const ServiceReply reply = AnswerTranslation(FixtureDictionary(), c.body);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
    EXPECT_EQ(reply.body, c.reply);
  }
}

TEST(TranslationService, ChineseComesBackInTheZhToEnForm) {
  ExpectReplies({
      // One headword: every sense, joined by "; ".
      {"ie=utf-8&source=txt&query=%E7%8B%97&t=1700000000555", R"j({"from":"zh", "to":"en", "dst":"dog"})j"},
      {"query=%E8%AF%B4", R"j({"from":"zh", "to":"en", "dst":"to speak; to say; theory"})j"},
      // A phrase: longest headwords first, each its short first gloss.
      {"query=%E4%BD%A0%E5%A5%BD%E4%B8%96%E7%95%8C", R"j({"from":"zh", "to":"en", "dst":"hello world"})j"},
      {"query=%E4%B8%AD%E5%9B%BD%E7%8B%97", R"j({"from":"zh", "to":"en", "dst":"China dog"})j"},
      {"query=%E7%88%B1%E5%8C%97%E4%BA%AC%E3%80%82", R"j({"from":"zh", "to":"en", "dst":"love Beijing."})j"},
      // An unknown ideograph stays, marked; other text stays as it is.
      {"query=%E7%8B%97%E9%BE%98", R"j({"from":"zh", "to":"en", "dst":"dog 龘(?)"})j"},
      {"query=2 %E7%8B%97", R"j({"from":"zh", "to":"en", "dst":"2 dogs"})j"},
      // The direction asked for wins over what the text looks like.
      {"query=abc&from=zh&to=en", R"j({"from":"zh", "to":"en", "dst":"abc"})j"},
      {"query=%E7%8B%97&from=auto&to=auto", R"j({"from":"zh", "to":"en", "dst":"dog"})j"},
  });
}

TEST(TranslationService, EnglishComesBackInTheEnToZhForm) {
  ExpectReplies({
      // One word: its best renderings; earlier and plainer glosses first,
      // then the more common word.
      {"query=dog", R"j({"from":"en", "to":"zh", "dst":"狗; 犬"})j"},
      {"query=love&from=en&to=zh", R"j({"from":"en", "to":"zh", "dst":"爱; 宠"})j"},
      // Inflected forms find their base.
      {"query=Dogs&from=auto&to=auto", R"j({"from":"en", "to":"zh", "dst":"狗; 犬"})j"},
      {"query=loved", R"j({"from":"en", "to":"zh", "dst":"爱; 宠"})j"},
      // Several words, one sentence: word by word, the space arriving raw.
      {"query=the cats running", R"j({"from":"en", "to":"zh", "dst":"猫跑"})j"},
      {"query=hello+world!", R"j({"from":"en", "to":"zh", "dst":"你好世界！"})j"},
      {"query=xyzzy", R"j({"from":"en", "to":"zh", "dst":"xyzzy(?)"})j"},
      {"query=hello xyzzy plugh", R"j({"from":"en", "to":"zh", "dst":"你好xyzzy(?) plugh(?)"})j"},
      {"query=I love 2 dogs", R"j({"from":"en", "to":"zh", "dst":"我爱2狗"})j"},
      // Function words and modal verbs have renderings of their own.
      {"query=would", R"j({"from":"en", "to":"zh", "dst":"会; 将"})j"},
      {"query=", R"j({"from":"en", "to":"zh", "dst":""})j"},
  });
}

TEST(TranslationService, SeveralEnglishSentencesComeBackAsParagraphsAfterTwoSpares) {
  ExpectReplies({
      {"query=I love dogs. Cats run!",
       R"j({"from":"en", "to":"zh", "html":"<p>I love dogs. Cats run!<\/p><p>译文<\/p><p>我爱狗。<\/p><p>猫跑！<\/p>"})j"},
      {"query=Dog%0D%0ACat",
       R"j({"from":"en", "to":"zh", "html":"<p>Dog  Cat<\/p><p>译文<\/p><p>狗; 犬<\/p><p>猫<\/p>"})j"},
  });
}

TEST(TranslationService, GlossesCannotBreakTheFormsTheGadgetReads) {
  // The gloss holds quotes, a paragraph tag, a \u escape and a backslash.
  const ServiceReply reply = AnswerTranslation(FixtureDictionary(), "query=%E6%80%AA");
  EXPECT_EQ(reply.body, R"j({"from":"zh", "to":"en", "dst":"odd Pthingu0041 end; second"})j");
  const ServiceReply english = AnswerTranslation(FixtureDictionary(), "query=%22x%22 %3Cp%3E y%5C");
  EXPECT_EQ(english.body, R"j({"from":"en", "to":"zh", "dst":"x(?)p(?)y(?)"})j");
}

TEST(TranslationService, BadBodiesGetAnErrorInNeitherForm) {
  struct ErrorCase {
    std::string body;
    int status;
  };
  const ErrorCase cases[] = {
      {"", 400},
      {"ie=utf-8&source=txt&t=1", 400},  // no query
      {"query=%E4%B8", 400},             // UTF-8 cut short
      {"query=%FF%FE", 400},             // not UTF-8 at all
      {"query=%ZZ", 400},                // not an escape
      {"query=abc%4", 400},              // an escape cut short
      {"query=a&from=fr&to=en", 400},    // a language not offered
      {"query=a&from=en&to=en", 400},    // no direction at all
      {"query=" + std::string(kMaxQueryBytes + 1, 'a'), 413},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 40));
    const ServiceReply reply = AnswerTranslation(FixtureDictionary(), c.body);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body.rfind("error: ", 0), 0u) << reply.body;
  }
  EXPECT_EQ(AnswerTranslation(FixtureDictionary(), "query=" + std::string(kMaxQueryBytes, 'a')).status, 200);
}

}  // namespace
}  // namespace lorvane::service
