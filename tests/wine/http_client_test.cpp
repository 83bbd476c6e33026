// The HTTP client and the translator against peers of the test's own on
// 127.0.0.1: what goes out on the wire, proxies, and peers that never answer,
// drip or never end.
#include <winsock2.h>  // before anything that includes windows.h

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "tests/wine/recording_server.h"
#include "tests/wine/test_support.h"
#include "toolkit/program_dir.h"
#include "toolkit/win_handles.h"
#include "translate/http_client.h"
#include "translate/reply_parsing.h"
#include "translate/translator.h"

namespace lorvane {
namespace {

using testing_support::ClosedPort;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::RecordingServer;

// This process's threads, as Toolhelp sees them.
int ThreadsOfThisProcess() {
  const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
    count += entry.th32OwnerProcessID == GetCurrentProcessId();
  return count;
}

// Splits a request's head at its line ends and stops at the empty line, so no body text is
// returned. "A\r\nB\r\n\r\nbody" gives A and B. A last piece without a line end is dropped.
std::vector<std::string> Lines(const std::string& head) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < head.size();) {
    const std::size_t end = head.find("\r\n", at);
    if (end == std::string::npos || end == at) break;
    lines.push_back(head.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Finds the first line that begins with prefix, with upper and lower case distinct. An absent one
// gives lines.size(), so callers compare with that before indexing.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return lines.size();
}

// Takes method and headers by value to have modifiable strings of its own to hand on, which lets
// the tests pass literals. A null proxy means none is given.
std::string Send(const std::string& url, std::string method, const std::string& body, std::string headers = "",
                 const std::string* proxy = nullptr) {
  return SendHttpRequest(url, method, proxy, headers, body);
}

TEST(HttpClient, PostGoesOutWithOurHeadersInOrderAndTheBody) {
  RecordingServer server("reply bytes");
  const std::string url = "http://" + server.address() + "/transcontent";
  EXPECT_EQ(Send(url, "POST", "query=a"), "reply bytes");

  const std::string request = server.received();
  const std::vector<std::string> lines = Lines(request);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "POST /transcontent HTTP/1.1");
  // Whole lines in the order they must appear. The length of 7 is that of "query=a".
  const std::vector<std::string> ours = {
      // One header line, written on two.
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
      "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*",
      "Referer: " + url, "Accept-Language: zh-cn", "Content-Type: application/x-www-form-urlencoded",
      "Content-Length: 7"};
  // Index 0 is the request line, so the first header has to come after it. Only the relative order
  // counts: WinINet may put lines of its own in between.
  std::size_t previous = 0;
  for (const std::string& line : ours) {
    const std::size_t at = IndexOf(lines, line);
    ASSERT_LT(at, lines.size()) << "missing: " << line;
    EXPECT_EQ(lines[at], line);
    EXPECT_GT(at, previous) << "out of order: " << line;
    previous = at;
  }
  // User-Agent and Host are checked for presence only, as their place among the other headers is
  // left open.
  EXPECT_LT(IndexOf(lines, "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"), lines.size());
  EXPECT_LT(IndexOf(lines, "Host: " + server.address()), lines.size());
  EXPECT_EQ(request.substr(request.size() - 7), "query=a");
}

// POST is recognised in either case and sent as the caller spelled it, while other methods become
// GET and lose their body. The content headers go out only when there is a body to send.
TEST(HttpClient, MethodsBodiesAndCallerHeaders) {
  struct Case {
    const char* method;
    const char* body;
    const char* headers;
    const char* requestLine;
    bool contentHeaders;
  };
  const Case cases[] = {
      {"put", "ignored", "", "GET /x HTTP/1.1", false},
      {"", "ignored", "", "GET /x HTTP/1.1", false},
      {"post", "", "", "post /x HTTP/1.1", false},
      {"POST", "a=1", "accept-language: en\r\n", "POST /x HTTP/1.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    RecordingServer server("ok");
    EXPECT_EQ(Send("http://" + server.address() + "/x", c.method, c.body, c.headers), "ok");
    const std::string request = server.received();
    const std::vector<std::string> lines = Lines(request);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.requestLine) << request;
    EXPECT_EQ(IndexOf(lines, "Content-Type: ") < lines.size(), c.contentHeaders);
    // A POST without a body may still carry WinINet's own "Content-Length: 0".
    const std::size_t length = IndexOf(lines, "Content-Length: ");
    EXPECT_EQ(length < lines.size() && lines[length] != "Content-Length: 0", c.contentHeaders);
    int languages = 0;
    // Compares the 16 characters of the name without regard to case. The caller's lower-case
    // header must replace the default one, so one line is expected, not two.
    for (const std::string& line : lines) languages += _strnicmp(line.c_str(), "accept-language:", 16) == 0;
    EXPECT_EQ(languages, 1);
    if (!c.contentHeaders) {
      EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "");
    }
  }
}

// Names under .invalid never resolve, so the reply can only have come through the proxy. The
// request line then carries the whole URL instead of the path alone.
TEST(HttpClient, GoesThroughTheProxyItIsGiven) {
  RecordingServer proxy("from the proxy");
  const std::string proxyAddress = proxy.address();
  EXPECT_EQ(Send("http://translate.invalid/transcontent", "POST", "q=1", "", &proxyAddress), "from the proxy");
  // WinINet names the port in the absolute URL it gives the proxy.
  const std::string line = Lines(proxy.received()).at(0);
  EXPECT_TRUE(line == "POST http://translate.invalid/transcontent HTTP/1.1" ||
              line == "POST http://translate.invalid:80/transcontent HTTP/1.1")
      << line;
}

// A refused connection and a peer that accepts but says nothing look the same to the caller: an
// empty reply.
TEST(HttpClient, NoPeerOrASilentOneGivesNoReply) {
  EXPECT_EQ(Send("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", "POST", "q=1"), "");
  RecordingServer silent("", RecordingServer::Answer::Silent);
  std::string method = "POST", headers;
  EXPECT_EQ(SendHttpRequest("http://" + silent.address() + "/x", method, nullptr, headers, "q=1", nullptr,
                            ReplyBounds{1024, 60000}),
            "");
}

TEST(HttpClient, BoundedRepliesEndAtTheirLimits) {
  struct Case {
    RecordingServer::Answer answer;
    ReplyBounds bounds;
  };
  // Each case can reach only one of its limits in practice: the first has a short time and ample
  // room, the second a minute for a peer that sends without end.
  const Case cases[] = {
      {RecordingServer::Answer::Drip, {1024 * 1024, 1500}},      // too slow
      {RecordingServer::Answer::Endless, {1024 * 1024, 60000}},  // too big
  };
  for (const Case& c : cases) {
    RecordingServer server("", c.answer);
    std::string method = "POST", headers;
    // A reply cut off at a limit is discarded whole. The caller gets an empty string, not the part
    // that had arrived.
    EXPECT_EQ(SendHttpRequest("http://" + server.address() + "/x", method, nullptr, headers, "q", nullptr, c.bounds),
              "");
  }
}

TEST(HttpClient, ResponseHeadersWhenAskedFor) {
  RecordingServer server("body");
  std::string method = "GET", headers, response;
  // The response headers come back through the last pointer, beginning with the status line. The
  // other calls here leave it null or at its default.
  SendHttpRequest("http://" + server.address() + "/", method, nullptr, headers, "", &response);
  EXPECT_EQ(response.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << response;
}

TEST(TranslatorTest, ShowsTheTranslationOnTheUserInterfaceThread) {
  // The reply is UTF-8, shown as UTF-16 whatever the code page.
  const std::u8string dst = u8R"(,"trans_result":{"data":[{"dst":"饮用水 middle 😀"}]}})";
  RecordingServer server(std::string(kZhToEnPrefix) + std::string(dst.begin(), dst.end()));
  UiTasks tasks;
  std::wstring shown;
  DWORD shownOn = 0;
  auto neverStarted = std::make_shared<OwnService>(L"");  // the service under test is not the gadget's own
  Translator translator(
      tasks, neverStarted, [&] { return server.address(); },
      [&](const std::wstring& text) {
        shown = text;
        shownOn = GetCurrentThreadId();
      });
  translator.OnDirectionChosen(1);
  const std::u8string source = u8"中 a";
  translator.Translate(std::string(source.begin(), source.end()));
  PumpUntil([&] { return !shown.empty(); }, 10000);
  EXPECT_EQ(shown, L"饮用水 middle \U0001F600");
  EXPECT_EQ(shownOn, GetCurrentThreadId());
  const std::string request = server.received();
  const std::string body = request.substr(request.find("\r\n\r\n") + 4);
  EXPECT_EQ(body.rfind("ie=utf-8&source=txt&query=%E4%B8%AD a&t=", 0), 0u) << body;
  EXPECT_EQ(body.substr(body.size() - 17), "555&from=zh&to=en");
}

TEST(TranslatorTest, ASilentServiceNeverHoldsTheUserInterfaceThread) {
  RecordingServer silent("", RecordingServer::Answer::Silent);
  UiTasks tasks;
  bool shown = false;
  auto neverStarted = std::make_shared<OwnService>(L"");  // the service under test is not the gadget's own
  Translator translator(
      tasks, neverStarted, [&] { return silent.address(); }, [&](const std::wstring&) { shown = true; },
      ReplyBounds{1024, 2000});
  const DWORD start = GetTickCount();
  translator.Translate("a");
  bool ran = false;
  tasks.Post([&] { ran = true; });
  PumpUntil([&] { return ran; }, 10000);
  EXPECT_TRUE(ran);
  EXPECT_LT(GetTickCount() - start, 5000u) << "the user-interface thread waited for the exchange";
  translator.WaitForRuns();
  EXPECT_FALSE(shown);
}

// A run stuck on a peer that accepts and never answers, or one whose answer
// is on its way, is cancelled by the translator's end: it returns within its
// bound, its worker gone, and the answer shows nothing.
TEST(TranslatorTest, ItsEndCancelsARunWaitingOnItsPeerAndLeavesNoThread) {
  for (const RecordingServer::Answer answer : {RecordingServer::Answer::Silent, RecordingServer::Answer::Late}) {
    SCOPED_TRACE(static_cast<int>(answer));
    RecordingServer peer(std::string(kZhToEnPrefix) + R"(,"trans_result":{"data":[{"dst":"late"}]}})", answer);
    UiTasks tasks;
    bool shown = false;
    auto neverStarted = std::make_shared<OwnService>(L"");
    const int threadsBefore = ThreadsOfThisProcess();
    auto translator = std::make_unique<Translator>(
        tasks, neverStarted, [&] { return peer.address(); }, [&](const std::wstring&) { shown = true; });
    translator->Translate("a");
    ASSERT_TRUE(PumpUntil([&] { return !peer.received().empty(); }, 10000)) << "the request never arrived";
    PumpFor(100);  // the run is waiting for the reply by now
    const DWORD start = GetTickCount();
    translator.reset();
    EXPECT_LE(GetTickCount() - start, kTranslatorEndBoundMs) << "the translator's end waited for its peer";
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
    PumpFor(answer == RecordingServer::Answer::Late ? 2000 : 100);  // a late answer arrives meanwhile
    EXPECT_FALSE(shown);
  }
}

// A run waiting for our own service to say its port is cancelled too.
TEST(TranslatorTest, ItsEndCancelsARunWaitingForOurServicesStart) {
  UiTasks tasks;
  bool shown = false;
  auto starting = std::make_shared<OwnService>(ProgramDirectory() + L"\\mute_service");
  starting->Start("");
  auto translator = std::make_unique<Translator>(
      tasks, starting, [] { return std::string(); }, [&](const std::wstring&) { shown = true; });
  translator->Translate("a");
  PumpFor(300);
  const DWORD start = GetTickCount();
  translator.reset();
  EXPECT_LE(GetTickCount() - start, kTranslatorEndBoundMs) << "the translator's end waited for the service's start";
  PumpFor(100);
  EXPECT_FALSE(shown);
}

// A second selection while the first still waits for its answer replaces it:
// the box shows one translation, the newest's.
TEST(TranslatorTest, ANewerSelectionReplacesTheRunInFlight) {
  RecordingServer late(std::string(kZhToEnPrefix) + R"(,"trans_result":{"data":[{"dst":"late"}]}})",
                       RecordingServer::Answer::Late);
  UiTasks tasks;
  int shown = 0;
  auto neverStarted = std::make_shared<OwnService>(L"");
  Translator translator(
      tasks, neverStarted, [&] { return late.address(); }, [&](const std::wstring&) { ++shown; });
  translator.Translate("first");
  ASSERT_TRUE(PumpUntil([&] { return !late.received().empty(); }, 10000)) << "the request never arrived";
  translator.Translate("second");
  translator.Translate("third");
  ASSERT_TRUE(PumpUntil([&] { return shown > 0; }, 10000));
  translator.WaitForRuns();
  PumpFor(100);
  EXPECT_EQ(shown, 1);
  const std::string request = late.received();
  EXPECT_NE(request.find("query=third&"), std::string::npos) << request;
}

}  // namespace
}  // namespace lorvane
