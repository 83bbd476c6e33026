// The service on a real socket: what the HTTP library adds or refuses, and
// that stalled or many peers do not stop it answering.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "service/http_service.h"
#include "service/request_gate.h"
#include "service/translation_service.h"
#include "tests/native/service/fixture_dictionary.h"

namespace lorvane::service {
namespace {

// A socket of the test's own, closed when it goes.
struct OwnedSocket {
  explicit OwnedSocket(int fd) : fd(fd) {}
  OwnedSocket(OwnedSocket&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  ~OwnedSocket() {
    if (fd >= 0) close(fd);
  }
  int fd;
};

constexpr char kDogReply[] = R"j({"from":"zh", "to":"en", "dst":"dog"})j";

// The service on a free port of 127.0.0.1, serving on a thread of its own.
class RunningService : public testing::Test {
 protected:
  RunningService() : service_(testing_support::FixtureDictionary(), std::chrono::seconds(1)) {
    port_ = service_.Bind("127.0.0.1", 0);
    serving_ = std::thread([this] { service_.Run(); });
  }
  ~RunningService() override {
    service_.Stop();
    serving_.join();
  }
  httplib::Client Client() {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(std::chrono::seconds(10));
    return client;
  }

  HttpService service_;
  int port_ = -1;
  std::thread serving_;
};

TEST_F(RunningService, AnswersTranslationsAndRefusesEverythingElseWithAnError) {
  ASSERT_GT(port_, 0);
  httplib::Client client = Client();
  const auto dog = client.Post(kTranslationPath, "query=%E7%8B%97", "application/x-www-form-urlencoded");
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->status, 200);
  EXPECT_EQ(dog->body, kDogReply);
  EXPECT_EQ(dog->get_header_value("Content-Type"), "application/json; charset=utf-8");

  const auto other = client.Get("/");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
  EXPECT_EQ(other->body.rfind("error: ", 0), 0u) << other->body;

  const auto huge = client.Post(kTranslationPath, std::string(kMaxBodyBytes + 1, 'a'), "text/plain");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
  EXPECT_EQ(huge->body.rfind("error: ", 0), 0u) << huge->body;
}

TEST_F(RunningService, StalledPeersTimeOutWhileOthersAreAnswered) {
  ASSERT_GT(port_, 0);
  // Peers that send half a request and then nothing.
  std::vector<OwnedSocket> stalled;
  for (int k = 0; k < 4; ++k) {
    OwnedSocket peer(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(peer.fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const char half[] = "POST /transcontent HTTP/1.1\r\nContent-Length: 100\r\n\r\nquery=";
    ASSERT_GT(send(peer.fd, half, sizeof half - 1, 0), 0);
    stalled.push_back(std::move(peer));
  }
  // Eight clients at once, each with a stream of requests.
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  clients.reserve(8);
  for (int k = 0; k < 8; ++k) {
    clients.emplace_back([&] {
      httplib::Client client = Client();
      for (int n = 0; n < 25; ++n) {
        const auto reply = client.Post(kTranslationPath, "query=%E7%8B%97", "application/x-www-form-urlencoded");
        if (reply && reply->body == kDogReply) ++answered;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(answered, 8 * 25);
  // The stalled peers are cut off once their time is up: at most an error
  // comes back, and then the connection ends.
  for (const OwnedSocket& peer : stalled) {
    const timeval limit{10, 0};
    setsockopt(peer.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string reply;
    char chunk[512];
    ssize_t got;
    while ((got = recv(peer.fd, chunk, sizeof chunk, 0)) > 0) reply.append(chunk, static_cast<std::size_t>(got));
    EXPECT_EQ(got, 0) << "the connection was not closed";
    EXPECT_EQ(reply.find('{'), std::string::npos) << reply;
  }
}

// Form bodies as the gadget sends them, a Chinese selection of many
// characters (9 bytes each once percent-encoded): the query limit decides,
// not the size of the body the HTTP library takes.
TEST_F(RunningService, FormBodiesAreHeldToTheQueryLimit) {
  ASSERT_GT(port_, 0);
  struct Case {
    std::size_t bodyBytes;
    int status;
  };
  const Case cases[] = {{8000, 200}, {9000, 200}, {60000, 413}};
  constexpr std::string_view kPrefix = "ie=utf-8&source=txt&query=";
  constexpr std::string_view kDog = "%E7%8B%97";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bodyBytes);
    std::string body(kPrefix);
    while (body.size() + kDog.size() <= c.bodyBytes) body += kDog;
    body.append(c.bodyBytes - body.size(), 'a');
    ASSERT_EQ(body.size(), c.bodyBytes);
    httplib::Client client = Client();
    const auto reply = client.Post(kTranslationPath, body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(reply->body.rfind(R"({"from":"zh", "to":"en")", 0), 0u) << reply->body;
    }
    if (c.status == 413) {
      EXPECT_EQ(reply->body, ErrorReply(413, "the query is too long").body);
    }
  }
}

// A connection the service closed itself leaves its side in TIME_WAIT; a
// service started again on the same port must still listen at once.
TEST(HttpServiceRestart, ListensAgainOnThePortItJustServedAndClosed) {
  int port = 0;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    HttpService service(testing_support::FixtureDictionary(), std::chrono::seconds(1));
    port = service.Bind("127.0.0.1", port);
    ASSERT_GT(port, 0);
    std::thread serving([&service] { service.Run(); });
    httplib::Client client("127.0.0.1", port);
    // "Connection: close" makes the server close first.
    const auto reply = client.Post(kTranslationPath, {{"Connection", "close"}}, "query=%E7%8B%97",
                                   "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, kDogReply);
    EXPECT_EQ(reply->get_header_value("Connection"), "close");
    service.Stop();
    serving.join();
  }
}

// A service started with a key, on 127.0.0.1: only requests that name a
// loopback host and carry its key are answered.
TEST(HttpServiceGate, AnswersOnlyRequestsWithItsKeyAndALoopbackHost) {
  const std::string key = "00112233445566778899aabbccddeeff";
  HttpService service(testing_support::FixtureDictionary(), std::chrono::seconds(1), key);
  const int port = service.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread serving([&service] { service.Run(); });
  const std::string ownHost = "127.0.0.1:" + std::to_string(port);
  struct Case {
    const char* what;
    httplib::Headers headers;
    int status;
  };
  const Case cases[] = {
      {"no key", {}, 403},
      {"another key", {{kKeyHeader, "ffeeddccbbaa99887766554433221100"}}, 403},
      {"a foreign host", {{"Host", "example.com"}, {kKeyHeader, key}}, 421},
      {"its own host and key", {{"Host", ownHost}, {kKeyHeader, key}}, 200},
  };
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(std::chrono::seconds(10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto reply = client.Post(kTranslationPath, c.headers, "query=%E7%8B%97", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(reply->body, kDogReply);
    } else {
      EXPECT_EQ(reply->body.rfind("error: ", 0), 0u) << reply->body;
    }
  }
  service.Stop();
  serving.join();
}

// Two services never share a port.
TEST(HttpServiceRestart, ASecondServiceCannotTakeAPortInUse) {
  HttpService first(testing_support::FixtureDictionary(), std::chrono::seconds(1));
  const int port = first.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  HttpService second(testing_support::FixtureDictionary(), std::chrono::seconds(1));
  EXPECT_EQ(second.Bind("127.0.0.1", port), -1);
}

}  // namespace
}  // namespace lorvane::service
