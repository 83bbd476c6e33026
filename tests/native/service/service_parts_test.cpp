// The service's building blocks where their own rules matter: the form body,
// UTF-8, English base forms, phrase glosses, sentences and the dictionary's
// matching, cross-references and ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "service/chinese_to_english.h"
#include "service/command_line.h"
#include "service/english_lemmas.h"
#include "service/english_to_chinese.h"
#include "service/form_body.h"
#include "service/request_gate.h"
#include "service/utf8_text.h"
#include "tests/native/service/fixture_dictionary.h"

namespace lorvane::service {
namespace {

// Pairs are split before escapes are decoded, so the %26 and %2B inside the query become a literal
// & and + rather than a separator and a space. A key without "=" gets an empty value.
TEST(FormBody, DecodesEscapesPlusAndRawSpaces) {
  const auto pairs = ParseFormBody("query=a b+c%26d%2B&t=1&t=2&flag&&to=");
  ASSERT_TRUE(pairs);
  EXPECT_EQ(pairs->at("query"), "a b c&d+");
  EXPECT_EQ(pairs->at("t"), "1");  // the first of a repeated key
  EXPECT_EQ(pairs->at("flag"), "");
  EXPECT_EQ(pairs->at("to"), "");
  // A broken escape, cut short or with a digit that is not hexadecimal, refuses the whole body and
  // not just its own pair. It makes no difference whether it stands in a key or a value.
  EXPECT_FALSE(ParseFormBody("a=%"));
  EXPECT_FALSE(ParseFormBody("a%G1=1"));
}

TEST(Utf8Text, RefusesMalformedSequences) {
  EXPECT_TRUE(IsValidUtf8("a\xE4\xB8\xAD\xF0\x9F\x98\x80"));
  // One sequence for each way to be malformed: a continuation byte alone, an overlong form, a
  // sequence cut short, a surrogate, a value above U+10FFFF, and ASCII where a continuation byte
  // belongs.
  for (const char* bad : {"\x80", "\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\x41\xAD"}) {
    // Printed in escaped form, since the raw bytes would not be readable in a failure message.
    SCOPED_TRACE(testing::PrintToString(bad));
    EXPECT_FALSE(IsValidUtf8(bad));
  }
  EXPECT_TRUE(ContainsCjkIdeograph("abc 中"));
  EXPECT_FALSE(ContainsCjkIdeograph("abc\xE3\x80\x82"));  // full-width stop only
}

// Each form's base comes before the real word a careless rule would find
// (hoped is not hop, hates not hat, uses not us).
TEST(EnglishLemmas, InflectedFormsReachTheirBaseBeforeAnyOtherWord) {
  struct Case {
    const char* form;
    const char* base;
    const char* decoy;  // a word the form must not reach first, or nullptr
  };
  const Case cases[] = {
      {"dogs", "dog", nullptr},        {"boxes", "box", nullptr},
      {"watches", "watch", nullptr},   {"goes", "go", nullptr},
      {"cities", "city", nullptr},     {"wolves", "wolf", nullptr},
      {"knives", "knife", nullptr},    {"hates", "hate", "hat"},
      {"rates", "rate", "rat"},        {"uses", "use", "us"},
      {"comes", "come", "com"},        {"hoped", "hope", "hop"},
      {"hopped", "hop", "hope"},       {"used", "use", "us"},
      {"loved", "love", nullptr},      {"walked", "walk", nullptr},
      {"called", "call", "cal"},       {"stopped", "stop", nullptr},
      {"carried", "carry", nullptr},   {"making", "make", nullptr},
      {"running", "run", nullptr},     {"living", "live", nullptr},
      {"visited", "visit", "visite"},  {"bigger", "big", nullptr},
      {"larger", "large", nullptr},    {"later", "late", "lat"},
      {"happier", "happy", nullptr},   {"biggest", "big", nullptr},
      {"quickly", "quick", nullptr},   {"happily", "happy", nullptr},
      {"simply", "simple", nullptr},   {"fully", "full", nullptr},
      {"basically", "basic", nullptr}, {"lying", "lie", nullptr},
      {"was", "be", nullptr},          {"met", "meet", "met"},
      {"sent", "send", "sent"},        {"better", "good", "better"},
      {"children", "child", nullptr},  {"cat's", "cat", nullptr},
      {"serves", "serve", "serf"},     {"saves", "save", "safe"},
      {"leaves", "leaf", nullptr},     {"leaves", "leave", nullptr},
      {"gives", "give", "gif"},        {"yourselves", "yourself", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::vector<std::string> found = BaseFormCandidates(c.form);
    const auto base = std::find(found.begin(), found.end(), c.base);
    ASSERT_NE(base, found.end());
    if (c.decoy) {
      EXPECT_LT(base, std::find(found.begin(), found.end(), c.decoy));
    }
  }
  EXPECT_EQ(BaseFormCandidates("glass"), std::vector<std::string>{"glass"});
  EXPECT_EQ(BaseFormCandidates("bus"), std::vector<std::string>{"bus"});
}

// The gloss a headword takes inside a phrase.
TEST(PhraseGloss, TakesTheFirstUsableSenseCutOutsideParentheses) {
  using Senses = std::vector<std::string_view>;
  const std::pair<Senses, const char*> cases[] = {
      {{"(third-person singular) (since the early 20th century, usu. male) he; him; his", "(bound form) other"}, "he"},
      {{"to cut (into pieces, with a knife), to slice"}, "cut"},
      {{"Beijing, capital of China"}, "Beijing"},
      {{"(literary) to rain", "(of rain, snow etc) to fall"}, "fall"},
      {{"(bound form) other; another", "variant of 他", "another one"}, "another one"},
      {{"used in 得瑟", "classifier for gunshots", "surname Fa", "hair"}, "hair"},
      {{"a semantically light, transitive verb that is combined with various grammatical objects to form compound "
        "verbs",
        "to hit; to strike"},
       "hit"},
      {{"Hubei Province, capital Wuhan"}, "Hubei Province"},
      {{"where?; somewhere"}, "where"},
      // Only remarked senses: the plain words of the first, before any note.
      {{"(literary) (conjunction used to express contrast with a previous clause) but; then", "(bound form) standard"},
       "but"},
      // Notes alone: the first one, read as its words.
      {{"(completed action marker)", "(modal particle)"}, "completed action marker"},
      {{}, ""},
  };
  for (const auto& [senses, gloss] : cases) {
    SCOPED_TRACE(gloss);
    EXPECT_EQ(PhraseGloss(senses), gloss);
  }
}

TEST(EnglishSentences, EndAtStopsFollowedBySpaceOrLineEnds) {
  using List = std::vector<std::string>;
  EXPECT_EQ(EnglishSentences("One. Two!  Three?"), (List{"One.", "Two!", "Three?"}));
  // The stop in 3.5 has no space after it and so ends nothing.
  EXPECT_EQ(EnglishSentences("It costs 3.5 dollars."), (List{"It costs 3.5 dollars."}));
  // A run of stops stays with its sentence instead of producing pieces of punctuation.
  EXPECT_EQ(EnglishSentences("Wait... what?!"), (List{"Wait...", "what?!"}));
  // A line end closes a sentence that has no stop, and \r\n leaves neither a stray \r nor an empty
  // sentence.
  EXPECT_EQ(EnglishSentences("first line\r\nsecond line"), (List{"first line", "second line"}));
  EXPECT_EQ(EnglishSentences("  \r\n "), List{});
}

TEST(Dictionary, MatchesTheLongestHeadwordAndSkipsBadLines) {
  const Dictionary& dictionary = testing_support::FixtureDictionary();
  const std::string text = "中国人";
  // Offsets and lengths are in bytes. Each of these characters takes three in UTF-8, so the
  // two-character word is 6 long and the third character starts at 6, where no headword matches.
  EXPECT_EQ(dictionary.LongestHeadwordAt(text, 0), 6u);  // 中国, not 中
  EXPECT_EQ(dictionary.LongestHeadwordAt(text, 6), 0u);
  EXPECT_TRUE(dictionary.SensesOf("no tab on this line").empty());
  // Only the fourth line becomes an entry. The others have invalid UTF-8, no headword, blank
  // senses, or a headword already present, whose first entry stays. The \r before the line end
  // does not spoil the count of 12.
  const Dictionary broken = Dictionary::FromText("\xFF\tbad\n\tno headword\n空\t/ /\n好\tgood\t12\r\n好\tsecond\n");
  EXPECT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken.SensesOf("好"), std::vector<std::string_view>{"good"});
  EXPECT_EQ(broken.CountOf("好"), 12u);
}

// "@" lines: traditional forms and entries that only point at another word
// read as that word; loops and dangling references read as nothing.
TEST(Dictionary, FollowsCrossReferences) {
  const Dictionary dictionary = Dictionary::FromText(
      "广州\t@广州市\n广州市\tGuangzhou, capital of Guangdong\t900\n廣州\t@广州\n後\t@后\n后\tback; behind\n"
      "甲\t@乙\n乙\t@甲\n丙\t@丁\n");
  // 廣州 needs two steps, through 广州 to 广州市. 甲 and 乙 point at each other, and 丁 has no entry, so
  // both of those searches have to end with no senses.
  const std::pair<const char*, std::vector<std::string_view>> cases[] = {
      {"广州", {"Guangzhou, capital of Guangdong"}},
      {"廣州", {"Guangzhou, capital of Guangdong"}},
      {"後", {"back; behind"}},
      {"甲", {}},
      {"丙", {}},
  };
  for (const auto& [headword, senses] : cases) {
    SCOPED_TRACE(headword);
    EXPECT_EQ(dictionary.SensesOf(headword), senses);
  }
  // The count follows the references too: 900 stands only on the 广州市 line.
  EXPECT_EQ(dictionary.CountOf("廣州"), 900u);
  EXPECT_EQ(ChineseToEnglish(dictionary, "廣州後"), "Guangzhou back");
  // A reference renders nothing itself.
  ASSERT_TRUE(dictionary.ChineseFor("back"));
  // 後 has the same senses by reference but is not offered as a rendering; only the entry that
  // holds the senses is.
  EXPECT_EQ(*dictionary.ChineseFor("back"), std::vector<std::string_view>{"后"});
}

// English to Chinese: the common modern word first, then its place among
// a headword's senses; a particle's frequency does not count.
TEST(Dictionary, RanksRenderingsByHowCommonTheWordIs) {
  const Dictionary dictionary = Dictionary::FromText(
      "雨\train\t9000\n霅\train\t3\n"
      "城市\tcity; town\t50000\n邑\tcity\t200\n市\tmarket; city\t40000\n"
      "了\tto finish/(completed action marker)\t900000\n完\tto finish; to be over\t20000\n"
      "发\tto send out/to show/to issue/to develop/to make a bundle of money/classifier for gunshots/hair\t16840\n"
      "头发\thair\t7000\n"
      "他\t(third-person singular) he; him\t400000\n怹\the (honorific)\t10\n");
  // For "city", 市 with 40000 comes before 邑 with 200 although city is only its second sense. For
  // "hair", 头发 with 7000 beats 发 with 16840, where hair is the last of seven senses. For "finish",
  // 了 has by far the highest count but also a particle sense, so its 900000 does not put it ahead
  // of 完.
  const std::pair<const char*, std::vector<std::string_view>> cases[] = {
      {"rain", {"雨", "霅"}},   {"city", {"城市", "市", "邑"}}, {"finish", {"完", "了"}},
      {"hair", {"头发", "发"}}, {"he", {"他", "怹"}},
  };
  for (const auto& [word, renderings] : cases) {
    SCOPED_TRACE(word);
    // Stops here for a word without renderings, as the result is dereferenced next.
    ASSERT_TRUE(dictionary.ChineseFor(word));
    EXPECT_EQ(*dictionary.ChineseFor(word), renderings);
  }
}

// Word cuts by frequency, where the longest match goes wrong.
TEST(IdeographWords, CutsIntoTheLikeliestWords) {
  // 在教 carries no count while 在 and 教室 do, which is what lets the frequency cut prefer the latter
  // pair.
  const Dictionary dictionary = Dictionary::FromText(
      "在\tat\t700000\n在教\tto be a believer\n教\tto teach\t9000\n教室\tclassroom\t5000\n室\troom\t800\n"
      "研究\tresearch\t30000\n研究生\tgraduate student\t3000\n生命\tlife\t9000\n"
      "起源\torigin\t900\n學生\t@学生\n学生\tstudent\t20000\n");
  using Words = std::vector<std::string_view>;
  struct Case {
    const char* text;
    Words longest;
    Words likeliest;
  };
  // Longest match takes 研究生 (3000) and strands 命, which is no headword here; by frequency 研究
  // (30000) and 生命 (9000) win. 學生 is weighed with the 20000 of 学生 but is returned as written in
  // the text.
  const Case cases[] = {
      {"在教室", {"在教", "室"}, {"在", "教室"}},
      {"研究生命起源", {"研究生", "命", "起源"}, {"研究", "生命", "起源"}},
      {"學生在", {"學生", "在"}, {"學生", "在"}},  // a traditional form counts as its word
      {"龘在", {"龘", "在"}, {"龘", "在"}},        // an unknown character stands alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IdeographWords(dictionary, c.text, Segmentation::LongestMatch), c.longest);
    EXPECT_EQ(IdeographWords(dictionary, c.text, Segmentation::Frequency), c.likeliest);
  }
  // Translation uses the frequency cut, since the longest match would have started with the
  // believer sense of 在教. A character without an entry is kept and marked with (?).
  EXPECT_EQ(ChineseToEnglish(dictionary, "在教室龘"), "at classroom 龘(?)");
}

TEST(CommandLine, ReadsOptionsAndRefusesTheRest) {
  const char* full[] = {"x",     "--host",      "0.0.0.0",    "--port", "0", "--key-from-stdin", "--dictionary",
                        "d.txt", "--port-file", kPortToStdout};
  const auto options = ParseCommandLine(10, full);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->host, "0.0.0.0");
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->dictionary, "d.txt");
  EXPECT_EQ(options->portFile, "-");
  EXPECT_TRUE(options->keyFromStdin);
  const char* none[] = {"x"};
  EXPECT_EQ(ParseCommandLine(1, none)->port, kDefaultPort);
  EXPECT_FALSE(ParseCommandLine(1, none)->keyFromStdin);
  for (const std::vector<const char*>& bad : {std::vector<const char*>{"x", "--port", "70000"},
                                              {"x", "--port", "8a"},
                                              {"x", "--port"},
                                              {"x", "--verbose", "1"}})
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(bad.size()), bad.data()));
}

TEST(RequestGate, HostNamesThatReachOnlyThisMachine) {
  for (const char* host :
       {"127.0.0.1", "127.0.0.1:8555", "127.255.0.9:1", "localhost", "LocalHost:80", "[::1]", "[::1]:65535"}) {
    SCOPED_TRACE(host);
    EXPECT_TRUE(IsLoopbackHostHeader(host));
  }
  for (const char* host : {"", "example.com", "example.com:8555", "127.0.0.1.example.com", "127.0.0.1:", "127.0.0.1:x",
                           "127.0.0", "127.0.0.256", "128.0.0.1", "0127.0.0.1", "localhost.", "localhost.example",
                           "[::1", "[::2]", "[::1]x", "::1", "192.168.1.1:8555"}) {
    SCOPED_TRACE(host);
    EXPECT_FALSE(IsLoopbackHostHeader(host));
  }
  EXPECT_TRUE(IsLoopbackAddress("127.0.0.1"));
  EXPECT_TRUE(IsLoopbackAddress("::1"));
  EXPECT_TRUE(IsLoopbackAddress("localhost"));
  EXPECT_FALSE(IsLoopbackAddress("0.0.0.0"));
  EXPECT_FALSE(IsLoopbackAddress("192.0.2.7"));
}

TEST(RequestGate, KeysAndHostsDecideWhichRequestsPass) {
  const std::string key(32, 'a');
  const RequestGate open{}, local{true, ""}, keyed{true, key}, keyedElsewhere{false, key};
  struct Case {
    const RequestGate* gate;
    const char* host;
    std::string carried;
    int status;  // 0: passes
  };
  const Case cases[] = {
      {&open, "translate.example:9001", "", 0},
      {&local, "127.0.0.1:8555", "", 0},
      {&local, "example.com", "", 421},
      {&local, "", "", 421},
      {&keyed, "127.0.0.1:8555", key, 0},
      {&keyed, "127.0.0.1:8555", "", 403},
      {&keyed, "127.0.0.1:8555", std::string(32, 'b'), 403},
      {&keyed, "127.0.0.1:8555", key + "a", 403},
      {&keyed, "127.0.0.1:8555", key.substr(1), 403},
      {&keyed, "rebound.example:8555", key, 421},
      {&keyedElsewhere, "192.0.2.7:9001", key, 0},
      {&keyedElsewhere, "192.0.2.7:9001", "", 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.host << " key " << c.carried);
    const auto refusal = RefusalFor(*c.gate, c.host, c.carried);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status);
    if (refusal) {
      EXPECT_EQ(refusal->body.rfind("error: ", 0), 0u) << refusal->body;
    }
  }
}

TEST(RequestGate, KeysAreHexOfAtLeast32Digits) {
  EXPECT_TRUE(IsAcceptableKey("0123456789abcdefABCDEF0123456789"));
  EXPECT_TRUE(IsAcceptableKey(std::string(64, 'f')));
  EXPECT_FALSE(IsAcceptableKey(std::string(31, 'f')));
  EXPECT_FALSE(IsAcceptableKey(std::string(31, 'f') + "g"));
  EXPECT_FALSE(IsAcceptableKey(std::string(32, 'f') + " "));
  EXPECT_FALSE(IsAcceptableKey(""));
}

}  // namespace
}  // namespace lorvane::service
