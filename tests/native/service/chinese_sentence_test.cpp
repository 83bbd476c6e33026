// Chinese read in context: numbers, measure words, times, negation, aspect,
// possession and the senses words take among their neighbours.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "service/chinese_numbers.h"
#include "service/chinese_to_english.h"
#include "service/dictionary.h"
#include "service/english_word_forms.h"

namespace lorvane::service {
namespace {

TEST(ChineseNumbers, ReadsNumeralsWithUnitsAndDigitByDigit) {
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"三十二", 32},
      {"十", 10},
      {"十二", 12},
      {"两百", 200},
      {"一千零五", 1005},
      {"二十万", 200000},
      {"一万", 10000},
      {"万", 10000},
      {"三亿五千万", 350000000},
      {"一万亿", 1'000'000'000'000},  // 亿 multiplies the 万 before it
      {"三万万", 300'000'000},
      // A last digit right after a unit counts the unit below it.
      {"一千五", 1500},
      {"两万五", 25000},
      {"三亿五", 350'000'000},
      {"三百零五", 305},
      {"一亿三万", 100'030'000},
      {"一九八九", 1989},
      {"二〇二四", 2024},
      {"零", 0},
      {"1989", 1989},
      {"三二十", std::nullopt},  // digits in a row beside a unit
      {"亿亿亿", std::nullopt},  // beyond any count a sentence states
      {"三个", std::nullopt},
      {"", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(NumberValue(text), value);
  }
  EXPECT_EQ(CardinalText(4), "four");
  EXPECT_EQ(CardinalText(32), "32");
  const std::pair<std::uint64_t, const char*> ordinals[] = {{1, "first"}, {6, "sixth"}, {11, "11th"},   {12, "12th"},
                                                            {21, "21st"}, {22, "22nd"}, {103, "103rd"}, {113, "113th"}};
  for (const auto& [value, text] : ordinals) EXPECT_EQ(OrdinalText(value), text);
}

TEST(EnglishWordForms, PluralsIngFormsAndArticles) {
  const std::pair<const char*, const char*> plurals[] = {
      {"book", "books"},    {"box", "boxes"},
      {"bus", "buses"},     {"clothes", "clothes"},
      {"city", "cities"},   {"day", "days"},
      {"person", "people"}, {"cup of", "cups of"},
      {"money", "money"},   {"train ticket", "train ticket"},
  };
  for (const auto& [one, many] : plurals) EXPECT_EQ(PluralOf(one), many);
  const std::pair<const char*, const char*> ings[] = {
      {"run", "running"},
      {"make", "making"},
      {"see", "seeing"},
      {"lie", "lying"},
      {"read a book", "reading a book"},
      {"open", "opening"},
      {"fix", "fixing"},
      {"swim", "swimming"},
      {"change", "changing"},
  };
  for (const auto& [verb, ing] : ings) EXPECT_EQ(IngFormOf(verb), ing);
  EXPECT_EQ(ArticleBefore("book"), "a");
  EXPECT_EQ(ArticleBefore("interesting"), "an");
  EXPECT_EQ(ArticleBefore("hour"), "an");
  EXPECT_EQ(ArticleBefore("university"), "a");
}

const Dictionary& Shipped() {
  static const Dictionary dictionary = *Dictionary::Load(LORVANE_SHIPPED_DICTIONARY);
  return dictionary;
}

// Each row is a sentence the dictionary's first senses read wrongly.
TEST(ChineseSentence, ReadsWordsByTheirNeighbours) {
  const std::pair<const char*, const char*> cases[] = {
      // Sense choices in a sentence.
      {"他喝水。", "he drink water."},
      {"则不去。", "then not go."},
      {"我想去", "I want to go"},
      {"想一想", "think a bit"},
      {"她在看电视", "she at watch television"},
      {"她正在看一本书", "she is reading a book"},
      {"坐火车", "take train"},
      {"我找不到文件夹", "I cannot find folder"},
      {"他睡不着", "he cannot sleep"},
      {"文件发不出去", "file cannot send out"},
      {"又便宜又好吃", "both cheap and tasty"},
      // Numbers, measure words and the plural after them.
      {"三十二个学生", "32 students"},
      {"四个多小时", "more than four hours"},
      {"一张纸", "a paper"},
      {"一本很有意思的书", "a very interesting book"},
      {"两杯水", "two cups of water"},
      {"五千块钱", "5000 yuan"},
      {"一百多块。", "more than 100 yuan."},
      {"三块蛋糕", "three cakes"},
      {"半个小时", "half an hour"},
      {"半本书", "half a book"},
      {"这三本书", "these three books"},
      {"这本书", "this book"},
      {"十分钟", "ten minutes"},
      {"十分好", "very good"},
      {"万一下雨", "just in case rain"},
      {"10行", "10 lines"},
      {"3万人", "30000 people"},
      {"第六", "sixth"},
      {"第一百个", "100th"},
      {"第三次", "the third time"},
      {"第3行", "third line"},
      {"三件衣服", "three clothes"},
      {"一年有十二个月", "one year has 12 months"},
      {"他今年二十岁。", "he this year 20 years old."},
      // Times and dates.
      {"十点", "ten o'clock"},
      {"十点半见", "10:30 see"},
      {"十点十五分", "10:15"},
      {"两点十分", "2:10"},  // 十分 "very" after an hour is ten minutes
      {"这点十分重要", "this point very important"},
      {"三点五公里", "3.5 kilometers"},
      // Digits after 点 one by one are a decimal's, with their zeros; minutes
      // are counted with 十.
      {"是三点一四", "is 3.14"},
      {"三点零五公里", "3.05 kilometers"},
      {"是三点十五", "is 3:15"},
      {"是3点15", "is 3:15"},
      {"1989年", "in 1989"},
      {"一九八九年", "in 1989"},
      {"从1989年到1999年", "from 1989 to 1999"},
      {"我们在1989年结婚", "we in 1989 marry"},
      {"三年", "three years"},
      {"三月五号", "March 5"},
      {"下周一", "next Monday"},
      {"上个月", "last month"},
      {"下次", "next time"},
      {"星期三", "Wednesday"},
      // Negation by what follows.
      {"他没有钱", "he has no money"},
      {"我没有钱", "I have no money"},
      {"他没有来", "he did not come"},
      {"他没有去上班", "he did not go to work"},
      {"这不是我的。", "this is not mine."},
      {"他还没有来", "he not yet come"},
      {"冰箱里没有牛奶了。", "refrigerator in there is no milk."},
      // Aspect, agreement and possession.
      {"她正在看书", "she is reading"},
      {"他们正在修改网站。", "they are changing website."},
      {"我是学生", "I am student"},
      {"学生们", "students"},
      {"我们都有", "we all have"},
      {"他给我一本书", "he give me a book"},
      {"你说得对", "you speak right"},
      {"软件有很多问题", "software has very many problems"},
      {"我昨天见到了他", "I yesterday see him"},
      {"如果明天下雨我们就不去了", "if tomorrow rain we then not go"},
      {"这条河里有很多鱼", "this river in there are very many fish"},
      {"请把门关上", "please door close"},
      {"在周五之前完成", "before Friday complete"},
      {"我在家", "I be at home"},
      {"推迟到四点", "postpone to four o'clock"},
      {"从北京到广州", "from Beijing to Guangzhou"},
      {"老板让我交报告", "boss let me hand in report"},
      {"我知道他来", "I know he come"},
      {"我妈妈是医生", "my mom is doctor"},
      {"他有两个孩子", "he has two children"},
      {"有一个问题", "there is a problem"},
      {"这是我的书", "this is my book"},
      {"这是我的。", "this is mine."},
      {"进行处理", "handle"},
      // Please at the start only; computing senses beside computing words.
      {"请保存文件", "please save file"},
      {"我请他吃饭", "I ask him have a meal"},
      {"文件的大小是10 MB。", "file size is 10 MB."},
      {"代码有10行", "code has 10 lines"},
      {"这个进程", "this process"},
      {"进程很快", "process very fast"},
      {"他的大小不同", "his large and small different"},
      // Punctuation and Latin text spaced from the words beside them.
      {"用Windows系统，打开文件。", "use Windows system, open file."},
  };
  for (const auto& [chinese, english] : cases) {
    SCOPED_TRACE(chinese);
    EXPECT_EQ(ChineseToEnglish(Shipped(), chinese), english);
  }
}

// The rules that pair words across a clause stop at its punctuation.
TEST(ChineseSentence, PairsOfWordsStayInTheirClause) {
  const std::pair<const char*, const char*> cases[] = {
      {"又便宜，又好吃", "again cheap, again tasty"},
      {"在周五，之前完成", "at Friday, before complete"},
      {"从北京到广州，到上海", "from Beijing to Guangzhou, reach Shanghai"},
      {"我见到了，他", "I see, he"},
  };
  for (const auto& [chinese, english] : cases) {
    SCOPED_TRACE(chinese);
    EXPECT_EQ(ChineseToEnglish(Shipped(), chinese), english);
  }
}

// Numerals too large to read as a number are no headword either: they stay
// as written rather than drop out of the sentence.
TEST(ChineseSentence, ANumberTooLargeToReadStaysAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"我有九九九九九九九九九九九九九九九九块钱", "九九九九九九九九九九九九九九九九"},
      {"第二十亿亿亿亿次", "二十亿亿亿亿"},
      {"亿亿", "亿亿"},
  };
  for (const auto& [chinese, numerals] : cases) {
    SCOPED_TRACE(chinese);
    EXPECT_NE(ChineseToEnglish(Shipped(), chinese).find(numerals), std::string::npos);
  }
}

// A headword asked alone keeps every sense.
TEST(ChineseSentence, AWordAloneKeepsAllItsSenses) {
  EXPECT_EQ(ChineseToEnglish(Shipped(), "大小"),
            "large and small; size; adults and children; consideration of seniority; at any rate");
  EXPECT_EQ(ChineseToEnglish(Shipped(), "喝").rfind("to shout; to drink", 0), 0u);
}

}  // namespace
}  // namespace lorvane::service
