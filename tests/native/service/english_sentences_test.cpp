// English to Chinese beyond single words: the dictionary's phrases, the
// grammar words read in context, the verb senses a sentence asks for.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "service/dictionary.h"
#include "service/english_to_chinese.h"

namespace lorvane::service {
namespace {

// Rival senses side by side: 密切 "close" is commoner than 关闭 "to close",
// 雨 "rain" than 下雨 "to rain", and the words of "train station" have
// senses of their own.
constexpr char kIndex[] =
    "火车站\ttrain station\t1100\n训练\tto train\t9000\n站\tstation; to stand\t9000\n"
    "寻找\tto seek; to look for\t4000\n看\tto look; to see\t50000\n照顾\tto look after sb\t3000\n"
    "无偿\tfree; no charge\t600\n罪名\tcharge (criminal)\t700\n"
    "关闭\tto close; to shut\t1900\n密切\tclose; intimate\t3900\n门\tdoor\t9000\n"
    "文件\tdocument; file\t4000\n删除\tto delete\t400\n医生\tdoctor\t5000\n猫\tcat\t5000\n"
    "箱子\tbox\t3000\n满\tfull\t4000\n冷\tcold\t5000\n热\thot\t11000\n茶\ttea\t3000\n"
    "跑\tto run\t6000\n要\tto want\t90000\n学校\tschool\t9000\n去\tto go\t90000\n"
    "北京\tBeijing\t9000\n九\tnine\t9000\n叶\tleaf\t4000\n离开\tto leave; to depart\t7600\n"
    "公共汽车\tbus\t2000\n知道\tto know\t50000\n来\tto come\t90000\n"
    "雨\train\t9000\n下雨\tto rain\t3000\n";

const Dictionary& Index() {
  static const Dictionary dictionary = Dictionary::FromText(kIndex);
  return dictionary;
}

TEST(EnglishIndex, HoldsTheGlossesPhrasesAndVerbSenses) {
  using Words = std::vector<std::string_view>;
  const std::pair<const char*, Words> phrases[] = {
      {"train station", {"火车站"}}, {"look for", {"寻找"}}, {"no charge", {"无偿"}}, {"close", {"密切", "关闭"}}};
  for (const auto& [english, chinese] : phrases) {
    SCOPED_TRACE(english);
    ASSERT_TRUE(Index().ChineseFor(english));
    EXPECT_EQ(*Index().ChineseFor(english), chinese);
  }
  // A gloss with "sb" in it is a pattern, not a phrase.
  EXPECT_FALSE(Index().ChineseFor("look after sb"));
  EXPECT_EQ(Index().VerbChineseFor("close"), Words{"关闭"});
  EXPECT_EQ(Index().VerbChineseFor("rain"), Words{"下雨"});
  EXPECT_EQ(Index().VerbChineseFor("door"), Words{});
  // "to look for" makes 寻找 no verb "look".
  EXPECT_EQ(Index().VerbChineseFor("look"), Words{"看"});
}

TEST(EnglishToChinese, ReadsSentencesByPhraseAndGrammar) {
  const std::pair<const char*, const char*> cases[] = {
      // Phrases of the glosses, longest first, a word of them in any form.
      {"train station", "火车站"},
      {"I am looking for the train station.", "我正在寻找火车站。"},
      {"There is no charge.", "有无偿。"},
      // "to": dropped before a verb, kept before anything else.
      {"I want to run.", "我要跑。"},
      {"I go to school.", "我去到学校。"},
      // "is" as Chinese says it.
      {"The box is full.", "箱子很满。"},
      {"It is colder.", "它冷。"},
      {"He is a doctor.", "他是医生。"},
      {"The cat is in the box.", "猫在箱子里。"},
      {"The file was deleted.", "文件被删除。"},
      {"It is not cold.", "它不冷。"},
      {"It is too hot.", "它太热。"},
      {"It is too much.", "它太多。"},
      {"There are too many cats.", "有太多猫。"},
      {"He runs too.", "他跑也。"},
      // Auxiliaries and modal verbs.
      {"I would like tea.", "我想要茶。"},
      // "like" in a verb's place is 喜欢; elsewhere 像.
      {"I like tea.", "我喜欢茶。"},
      {"He doesn't like tea.", "他不喜欢茶。"},
      {"She liked cats.", "她喜欢猫。"},
      {"It is like tea.", "它像茶。"},
      {"Would you like tea?", "你想要茶吗？"},
      {"Can you run?", "你能跑吗？"},
      {"Where can I run?", "哪里我能跑？"},
      {"I have been to Beijing.", "我去过北京。"},
      {"I am going to run.", "我要跑。"},
      {"I am going to school.", "我正在去到学校。"},
      {"I don't know.", "我不知道。"},
      {"He didn't come.", "他没来。"},
      // A verb's place takes the verb's sense.
      {"It will rain.", "它会下雨。"},
      {"The rain is cold.", "雨很冷。"},
      {"The bus leaves at nine.", "公共汽车离开九点。"},
      {"The leaves are cold.", "叶很冷。"},
      // Owners, and "在…之前" around what it governs.
      {"my cat's door", "我的猫的门"},
      {"Run before it rains.", "跑在它下雨之前。"},
  };
  for (const auto& [english, chinese] : cases) {
    SCOPED_TRACE(english);
    EXPECT_EQ(EnglishToChinese(Index(), english), chinese);
  }
}

TEST(EnglishToChinese, AnswersASingleWordWithEverySenseItMayHave) {
  const std::pair<const char*, const char*> cases[] = {
      {"close", "关闭; 密切"},   // the software sense first
      {"leaves", "叶; 离开"},    // a leaf's plural or a verb's form
      {"Closed", "关闭; 密切"},  // any form, any case
  };
  for (const auto& [english, chinese] : cases) {
    SCOPED_TRACE(english);
    EXPECT_EQ(EnglishToChinese(Index(), english), chinese);
  }
}

}  // namespace
}  // namespace lorvane::service
