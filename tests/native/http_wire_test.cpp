#include <gtest/gtest.h>

#include <string>

#include "translate/http_plan.h"
#include "translate/http_wire.h"

namespace lorvane {
namespace {

TEST(HttpWireTest, TheRequestCarriesThePlanTheLinesWinInetWouldAddAndTheBody) {
  const HttpPlan plan = PlanHttpRequest("http://127.0.0.1:8555/transcontent", "POST", nullptr, "X-K: 1\r\n", "q=a");
  const std::string text = HttpRequestText(plan, "q=a");
  EXPECT_EQ(text.rfind("POST /transcontent HTTP/1.1\r\nX-K: 1\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("\r\nContent-Length: 3\r\n"), std::string::npos);
  EXPECT_NE(text.find(std::string("\r\nUser-Agent: ") + kUserAgent + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nHost: 127.0.0.1:8555\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 7), "\r\n\r\nq=a");

  const HttpPlan onPort80 = PlanHttpRequest("http://srv/x", "GET", nullptr, "", "ignored");
  const std::string get = HttpRequestText(onPort80, "ignored");
  EXPECT_NE(get.find("\r\nHost: srv\r\n"), std::string::npos);
  EXPECT_EQ(get.substr(get.size() - 4), "\r\n\r\n") << "a GET sends no body";
}

TEST(HttpWireTest, AReplyIsWholeOnlyWhenItsFramingSaysSo) {
  struct Case {
    const char* received;
    bool peerClosed;
    ReplyState::Kind kind;
    const char* body;
  };
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", false, ReplyState::Incomplete, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true, ReplyState::Failed, ""},
      {"HTTP/1.1 200 OK\r\ncontent-length:  5 \r\n\r\nhello", false, ReplyState::Body, "hello"},
      {"HTTP/1.1 403 Forbidden\r\nContent-Length: 6\r\n\r\nerror:", false, ReplyState::Body, "error:"},
      {"HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n", false, ReplyState::Failed, ""},
      {"HTTP/1.0 200 OK\r\n\r\nuntil the end", false, ReplyState::Incomplete, ""},
      {"HTTP/1.0 200 OK\r\n\r\nuntil the end", true, ReplyState::Body, "until the end"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", false, ReplyState::Incomplete, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", true, ReplyState::Failed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\nA;x=1\r\n0123456789\r\n0\r\n\r\n", false,
       ReplyState::Body, "abc0123456789"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, ReplyState::Failed, ""},
      {"HTTP/1.1 200 OK\r\nContent-Le", false, ReplyState::Incomplete, ""},
      {"HTTP/1.1 200 OK\r\nContent-Le", true, ReplyState::Failed, ""},
      {"SSH-2.0-OpenSSH\r\n\r\n", false, ReplyState::Failed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.received << " closed=" << c.peerClosed);
    const ReplyState state = ReadReply(c.received, c.peerClosed);
    EXPECT_EQ(state.kind, c.kind);
    EXPECT_EQ(state.body, c.body);
  }
}

}  // namespace
}  // namespace lorvane
