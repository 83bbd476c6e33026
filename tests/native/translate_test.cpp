#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translate/form_encoding.h"
#include "translate/http_plan.h"
#include "translate/reply_parsing.h"
#include "translate/service_address.h"
#include "translate/translation_request.h"
#include "translate/url_parts.h"

namespace lorvane {
namespace {

TEST(UrlParts, SplitsHostPortAndPath) {
  struct Case {
    const char* url;
    const char* host;
    int port;
    const char* path;
  };
  const Case cases[] = {
      {"http://srv/", "srv", 80, "/"},
      {"http://Srv:81/a/b?c=d", "srv", 81, "/a/b?c=d"},
      {"srv/x", "srv", 80, "/x"},
      {"http://srv", "srv", 80, "/"},
      {"http://p/x", "p", 80, "/x"},  // the host's letter also stands in "http"
      {"http://127.0.0.1:8555/transcontent", "127.0.0.1", 8555, "/transcontent"},
      {"HOST:90", "host", 90, "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(GetUrlHost(c.url), c.host);
    EXPECT_EQ(GetUrlPort(c.url), c.port);
    EXPECT_EQ(GetUrlPath(c.url), c.path);
  }
}

// In C++20 a u8 literal is made of char8_t and does not convert to std::string, so its units are
// copied one by one. The bytes are UTF-8 whatever the compiler's narrow character set is.
std::string U8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(UrlEncodeUtf8, EncodesWhatTheFormNeeds) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  // This is not the usual form encoding: a space stays a space, and "-_.~" is escaped although
  // URLs normally leave it alone. Text outside ASCII is escaped byte by byte, so 中 gives three
  // escapes and 😀 gives four.
  const Case cases[] = {
      {"a b", "a b"},
      {"a&b", "a%26b"},
      {"-_.~", "%2D%5F%2E%7E"},
      {U8(u8"中"), "%E4%B8%AD"},
      {U8(u8"x中y"), "x%E4%B8%ADy"},
      {U8(u8"😀"), "%F0%9F%98%80"},
      {U8(u8"한글"), "%ED%95%9C%EA%B8%80"},
      {U8(u8"ｶ"), "%EF%BD%B6"},
      {"Az09\x01", "Az09\x01"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlEncodeUtf8(c.text), c.encoded) << c.encoded;
}

TEST(UrlEncodeUtf8, EscapesExactlyTheThirtyFiveBytes) {
  const std::string escaped = "`~!@#$%^&*()-_=+[{]};:'\\|,<.>/?\"\r\n\t";
  // The walk starts at 1 and covers the rest of ASCII, so a byte wrongly escaped fails just as one
  // wrongly left alone does. Space is not in the list and has to pass unchanged.
  for (int byte = 1; byte < 0x80; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const bool listed = escaped.find(static_cast<char>(byte)) != std::string::npos;
    // Room for the percent sign, two hex digits and the terminating NUL, as in "%09" for a tab.
    char expected[4];
    std::snprintf(expected, sizeof(expected), "%%%02X", byte);
    EXPECT_EQ(UrlEncodeUtf8(one), listed ? std::string(expected) : one) << byte;
  }
}

TEST(TranslationBodyTest, JoinsTheKeysTheTimeAnd555AndTheDirection) {
  // The clock fields are read as UTC+8, so eight in the morning is midnight UTC. The 1970 check
  // below gives 0 for the same reason.
  const std::int64_t t = SecondsSince1970At8(2026, 12, 13, 8, 0, 0);
  EXPECT_EQ(t, 1797120000);  // 2026-12-13 00:00:00 UTC
  EXPECT_EQ(SecondsSince1970At8(1970, 1, 1, 8, 0, 0), 0);
  struct Case {
    int comboIndex;
    const char* tail;
  };
  const Case cases[] = {{-1, ""}, {0, "&from=auto&to=auto"}, {1, "&from=zh&to=en"}, {2, "&from=en&to=zh"}};
  for (const Case& c : cases) {
    const char* suffix = DirectionSuffixFor(c.comboIndex);
    // A null suffix counts as no direction here, so the row for -1 accepts either null or an empty
    // string. The digits 555 follow the seconds with no separator, turning 1797120000 into
    // 1797120000555.
    EXPECT_EQ(TranslationBody("a%26b", t, suffix ? suffix : ""),
              std::string("ie=utf-8&source=txt&query=a%26b&t=1797120000555") + c.tail);
  }
  EXPECT_EQ(DirectionSuffixFor(3), nullptr);
}

TEST(ExtractTranslationTest, ReadsBothReplyForms) {
  const std::string zhEn = std::string(kZhToEnPrefix);
  const std::string enZh = std::string(kEnToZhPrefix);
  // The closing tags carry the backslash that JSON allows before a slash. The first two paragraphs
  // are dropped and the uppercase pair is not counted, so the shown text starts at 3; if case were
  // ignored, "no" would be the third paragraph and would appear.
  const std::string five = enZh + R"(, "x":"<p>1<\/p><p>2<\/p><P>no<\/P><p>3<\/p><p>4<\/p><p>5<\/p>")";
  struct Case {
    const char* what;
    std::string reply;
    std::optional<std::string> shown;
  };
  // The prefix has to be a known one before anything is searched. A value runs to the next quote
  // even after a backslash, and a value broken by a line end is passed over in favour of a later
  // one.
  const Case cases[] = {
      {"zh to en value", zhEn + R"(, "data":[{"dst":"hello","src":"你好"}]})", "hello"},
      {"first of two values", zhEn + R"(,"dst":"a","dst":"b")", "a"},
      {"escapes stay as written", zhEn + R"(,"dst":"\u4e2d\")", "\\u4e2d\\"},
      {"en to zh value", enZh + R"(,"dst":"你好"})", "你好"},
      {"en to zh paragraphs", five, "3\r\n\r\n4\r\n\r\n5\r\n\r\n"},
      {"two paragraphs are not enough", enZh + R"(<p>1<\/p><p>2<\/p>)", std::nullopt},
      {"unknown prefix", R"({"from":"fr", "to":"en","dst":"x"})", std::nullopt},
      {"empty reply", "", std::nullopt},
      {"known prefix, no match", zhEn + R"(,"error":1})", std::nullopt},
      {"a line break ends a value", zhEn + "\"dst\":\"a\r\nb\",\"dst\":\"c\"", "c"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractTranslation(c.reply), c.shown) << c.what;
}

TEST(ExtractTranslationTest, HostileRepliesEndInLinearTime) {
  const std::string zhEn = std::string(kZhToEnPrefix);
  // No clock is read: the inputs are simply so large that a search going back over the text for
  // each opening would make the test crawl.
  const std::string huge(10 * 1024 * 1024, 'x');
  const std::string longValue = zhEn + "\"dst\":\"" + std::string(4 * 1024 * 1024, 'v') + "\"";
  EXPECT_EQ(ExtractTranslation(zhEn + huge), std::nullopt);
  EXPECT_EQ(ExtractTranslation(longValue)->size(), 4u * 1024 * 1024);
  // Unbalanced quotes, and many openings each failing at the same line break.
  std::string unbalanced = zhEn;
  for (int i = 0; i < 200000; ++i) unbalanced += "\"dst\":\"\"dst\":\"";
  // The first value is closed at once by the quote that follows it, so the result is a found but
  // empty string, which differs from nothing found.
  EXPECT_EQ(ExtractTranslation(unbalanced), std::string(""));
  std::string manyOpenings = std::string(kEnToZhPrefix);
  for (int i = 0; i < 300000; ++i) manyOpenings += "<p>";
  manyOpenings += "\n";
  EXPECT_EQ(ExtractTranslation(manyOpenings), std::nullopt);
  std::string manyOpenDst = zhEn;
  for (int i = 0; i < 300000; ++i) manyOpenDst += "\"dst\":\"a";
  EXPECT_EQ(ExtractTranslation(manyOpenDst + "\n"), std::string("a")) << "closed by the next key's quote";
  // Truncated UTF-8 or bytes with no GBK form arrive as whatever the converter made of them.
  EXPECT_EQ(ExtractTranslation(zhEn + "\"dst\":\"\xE4\xB8"), std::nullopt);
}

TEST(HttpPlanTest, NormalisesTheMethodAndAddsTheDefaultHeaders) {
  const std::string accept =
      "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
      "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
  // The method matches in any case and keeps its spelling. The host is lowercased for the
  // connection, but the Referer repeats the URL as given.
  const HttpPlan post = PlanHttpRequest("http://Srv:81/transcontent", "post", nullptr, "", "q=1");
  EXPECT_EQ(post.host, "srv");
  EXPECT_EQ(post.port, 81);
  EXPECT_EQ(post.path, "/transcontent");
  EXPECT_EQ(post.method, "post");
  EXPECT_TRUE(post.sendBody);
  EXPECT_EQ(post.headers, accept +
                              "Referer: http://Srv:81/transcontent\r\nAccept-Language: zh-cn\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n");
  EXPECT_EQ(post.proxyList, std::nullopt);

  // Anything but a whole-word POST falls back to GET, and the body passed in is then neither sent
  // nor described by Content headers.
  for (const char* method : {"put", "", "GET", "POSTX"}) {
    const HttpPlan get = PlanHttpRequest("srv/x", method, nullptr, "", "q=1");
    EXPECT_EQ(get.method, "GET") << method;
    EXPECT_FALSE(get.sendBody);
    EXPECT_EQ(get.headers.find("Content-"), std::string::npos);
  }

  // The method alone decides sendBody, while the Content headers also need a body that is not
  // empty.
  const HttpPlan emptyPost = PlanHttpRequest("srv/x", "POST", nullptr, "", "");
  EXPECT_TRUE(emptyPost.sendBody);
  EXPECT_EQ(emptyPost.headers.find("Content-"), std::string::npos);

  const std::string proxy = "p:81";
  const HttpPlan own = PlanHttpRequest("srv/x", "GET", &proxy, "accept-language: en\r\nX-A: 1\r\n", "");
  // The caller's headers come first, and a default is added only where the caller has not named
  // that header. Names compare without case, so "accept-language" keeps the default
  // Accept-Language out.
  EXPECT_EQ(own.headers, "accept-language: en\r\nX-A: 1\r\n" + accept + "Referer: srv/x\r\n");
  EXPECT_EQ(own.proxyList, "http=p:81");
}

TEST(RequestTranslationTest, PostsTheBodyAndShowsWhatTheReplySays) {
  std::string sentUrl, sentBody;
  // The fixed clock makes the body predictable: 1700000000 has to appear in it as t=1700000000555.
  const TranslationIo io{[] { return std::int64_t{1700000000}; },
                         [&](const std::string& url, const std::string& body) {
                           sentUrl = url;
                           sentBody = body;
                           return std::string(kZhToEnPrefix) + U8(u8R"(,"dst":"饮用水 middle"})");
                         }};
  EXPECT_EQ(RequestTranslation(U8(u8"中 b"), "&from=zh&to=en", "127.0.0.1:8555", io), U8(u8"饮用水 middle"));
  EXPECT_EQ(sentUrl, "http://127.0.0.1:8555/transcontent");
  EXPECT_EQ(sentBody, "ie=utf-8&source=txt&query=%E4%B8%AD b&t=1700000000555&from=zh&to=en");

  // Keeps the same clock but answers with nothing, as a request without a reply would; the caller
  // then gets no value instead of an empty translation.
  const TranslationIo silent{io.secondsSince1970At8,
                             [](const std::string&, const std::string&) { return std::string(); }};
  EXPECT_EQ(RequestTranslation("", "", "h", silent), std::nullopt);
}

TEST(ServiceAddress, OnlyAServiceOnThisMachineIsOursToStart) {
  EXPECT_EQ(LocalServicePort("127.0.0.1:8555"), 8555);
  EXPECT_EQ(LocalServicePort("LocalHost:9001"), 9001);
  EXPECT_EQ(LocalServicePort("127.0.0.1"), 80);
  EXPECT_EQ(LocalServicePort("translate.example:8555"), std::nullopt);
  EXPECT_EQ(LocalServicePort("127.0.0.2:8555"), std::nullopt);
  EXPECT_EQ(LocalServicePort("127.0.0.1:99999"), std::nullopt);
}

}  // namespace
}  // namespace lorvane
