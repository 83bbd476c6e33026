#include "tests/wine/recording_server.h"

#include <ws2tcpip.h>

#include <cstdlib>

namespace lorvane::testing_support {
namespace {

struct WinsockUser {
  WinsockUser() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};

SOCKET ListenOnLoopback(int& port) {
  static WinsockUser winsock;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Every test of it needs the port: without one there is nothing to run.
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) std::abort();
  listen(s, 4);
  int length = sizeof(address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return s;
}

// The request's head and as much body as its Content-Length names.
std::string ReadRequest(SOCKET client) {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const std::size_t head = bytes.find("\r\n\r\n");
    if (head != std::string::npos) {
      std::size_t length = 0;
      for (const char* name : {"Content-Length: ", "content-length: "}) {
        const std::size_t at = bytes.find(name);
        // The header name with its colon and space is 16 characters long. A match beyond the head
        // belongs to the body and is ignored.
        if (at != std::string::npos && at < head) length = std::strtoul(bytes.c_str() + at + 16, nullptr, 10);
      }
      // With the head ending at 100 and a length of 20, the request is complete at 124 bytes.
      if (bytes.size() >= head + 4 + length) return bytes;
    }
    const int got = recv(client, chunk, sizeof(chunk), 0);
    if (got <= 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

void SendAll(SOCKET client, const std::string& bytes) { send(client, bytes.data(), static_cast<int>(bytes.size()), 0); }

}  // namespace

RecordingServer::RecordingServer(std::string replyBody, Answer answer)
    : replyBody_(std::move(replyBody)), answer_(answer), listener_(ListenOnLoopback(port_)) {
  // Started last, since Serve uses the listener and the answer at once.
  thread_ = std::thread([this] { Serve(); });
}

RecordingServer::~RecordingServer() {
  stopping_ = true;
  closesocket(listener_);
  thread_.join();
}

std::string RecordingServer::received() {
  std::lock_guard lock(mutex_);
  return received_;
}

void RecordingServer::Serve() {
  while (!stopping_) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    const std::string request = ReadRequest(client);
    {
      std::lock_guard lock(mutex_);
      received_ = request;
    }
    AnswerOn(client);
    closesocket(client);
  }
}

void RecordingServer::AnswerOn(SOCKET client) {
  switch (answer_) {
    case Answer::Late:
      // Waits about 1.5 seconds in short steps, so the destructor is not held up.
      for (int waited = 0; waited < 1500 && !stopping_; waited += 20) Sleep(20);
      [[fallthrough]];
    case Answer::Reply:
      SendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                          std::to_string(replyBody_.size()) + "\r\nConnection: close\r\n\r\n" + replyBody_);
      return;
    case Answer::Silent:
      while (!stopping_) Sleep(20);
      return;
    case Answer::Drip:
      // Without a Content-Length the body lasts until the connection closes.
      SendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      while (!stopping_ && send(client, "x", 1, 0) == 1) Sleep(200);
      return;
    case Answer::Endless: {
      SendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      const std::string block(64 * 1024, 'y');
      while (!stopping_ && send(client, block.data(), static_cast<int>(block.size()), 0) > 0) {
      }
      return;
    }
  }
}

// The port was free a moment ago and nobody listens on it now, so connecting should be refused.
int ClosedPort() {
  int port = 0;
  SOCKET s = ListenOnLoopback(port);
  closesocket(s);
  return port;
}

}  // namespace lorvane::testing_support
