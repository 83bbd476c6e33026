// The service's building blocks where their own rules matter: the form body,
// UTF-8, English base forms, sentences and the dictionary's matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "service/command_line.h"
#include "service/english_lemmas.h"
#include "service/english_to_chinese.h"
#include "service/form_body.h"
#include "service/utf8_text.h"
#include "tests/native/service/fixture_dictionary.h"

namespace lorvane::service {
namespace {

TEST(FormBody, DecodesEscapesPlusAndRawSpaces) {
  const auto pairs = ParseFormBody("query=a b+c%26d%2B&t=1&t=2&flag&&to=");
  ASSERT_TRUE(pairs);
  EXPECT_EQ(pairs->at("query"), "a b c&d+");
  EXPECT_EQ(pairs->at("t"), "1");  // the first of a repeated key
  EXPECT_EQ(pairs->at("flag"), "");
  EXPECT_EQ(pairs->at("to"), "");
  EXPECT_FALSE(ParseFormBody("a=%"));
  EXPECT_FALSE(ParseFormBody("a%G1=1"));
}

TEST(Utf8Text, RefusesMalformedSequences) {
  EXPECT_TRUE(IsValidUtf8("a\xE4\xB8\xAD\xF0\x9F\x98\x80"));
  for (const char* bad : {"\x80", "\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\x41\xAD"}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    EXPECT_FALSE(IsValidUtf8(bad));
  }
  EXPECT_TRUE(ContainsCjkIdeograph("abc 中"));
  EXPECT_FALSE(ContainsCjkIdeograph("abc\xE3\x80\x82"));  // full-width stop only
}

TEST(EnglishLemmas, InflectedFormsReachTheirBase) {
  const std::pair<const char*, const char*> cases[] = {
      {"dogs", "dog"},      {"boxes", "box"},    {"cities", "city"},    {"loved", "love"},
      {"walked", "walk"},   {"stopped", "stop"}, {"making", "make"},    {"running", "run"},
      {"carried", "carry"}, {"was", "be"},       {"children", "child"}, {"cat's", "cat"},
  };
  for (const auto& [form, base] : cases) {
    SCOPED_TRACE(form);
    const std::vector<std::string> found = BaseFormCandidates(form);
    EXPECT_EQ(found.front(), form);
    EXPECT_NE(std::find(found.begin(), found.end(), base), found.end());
  }
  EXPECT_EQ(BaseFormCandidates("glass"), std::vector<std::string>{"glass"});
  EXPECT_EQ(BaseFormCandidates("is"), (std::vector<std::string>{"is", "be"}));
}

TEST(EnglishSentences, EndAtStopsFollowedBySpaceOrLineEnds) {
  using List = std::vector<std::string>;
  EXPECT_EQ(EnglishSentences("One. Two!  Three?"), (List{"One.", "Two!", "Three?"}));
  EXPECT_EQ(EnglishSentences("It costs 3.5 dollars."), (List{"It costs 3.5 dollars."}));
  EXPECT_EQ(EnglishSentences("Wait... what?!"), (List{"Wait...", "what?!"}));
  EXPECT_EQ(EnglishSentences("first line\r\nsecond line"), (List{"first line", "second line"}));
  EXPECT_EQ(EnglishSentences("  \r\n "), List{});
}

TEST(Dictionary, MatchesTheLongestHeadwordAndSkipsBadLines) {
  const Dictionary& dictionary = testing_support::FixtureDictionary();
  const std::string text = "中国人";
  EXPECT_EQ(dictionary.LongestHeadwordAt(text, 0), 6u);  // 中国, not 中
  EXPECT_EQ(dictionary.LongestHeadwordAt(text, 6), 0u);
  EXPECT_EQ(dictionary.SensesOf("no tab on this line"), nullptr);
  const Dictionary broken = Dictionary::FromText("\xFF\tbad\n\tno headword\n好\tgood\r\n");
  EXPECT_EQ(broken.size(), 1u);
  EXPECT_EQ(*broken.SensesOf("好"), std::vector<std::string>{"good"});
}

TEST(CommandLine, ReadsOptionsAndRefusesTheRest) {
  const char* full[] = {"x", "--host", "0.0.0.0", "--port", "0", "--dictionary", "d.txt", "--port-file", "p"};
  const auto options = ParseCommandLine(9, full);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->host, "0.0.0.0");
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->dictionary, "d.txt");
  EXPECT_EQ(options->portFile, "p");
  const char* none[] = {"x"};
  EXPECT_EQ(ParseCommandLine(1, none)->port, kDefaultPort);
  for (const std::vector<const char*>& bad : {std::vector<const char*>{"x", "--port", "70000"},
                                              {"x", "--port", "8a"},
                                              {"x", "--port"},
                                              {"x", "--verbose", "1"}})
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(bad.size()), bad.data()));
}

}  // namespace
}  // namespace lorvane::service
