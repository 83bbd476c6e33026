// The service on HTTP (cpp-httplib): POST /transcontent answered by
// AnswerTranslation, with bounded bodies and time-outs for slow peers; every
// request first passes the RequestGate.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "service/dictionary.h"
#include "service/request_gate.h"

namespace lorvane::service {

// How long a peer may take to send its request or read the reply, and how
// long an idle kept-alive connection stays open.
inline constexpr std::chrono::seconds kPeerTimeout{5};

class HttpService {
 public:
  // key: every request must carry it in X-Lorvane-Key; empty: none is asked.
  explicit HttpService(const Dictionary& dictionary, std::chrono::seconds peerTimeout = kPeerTimeout,
                       std::string key = {});
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  // Binds host:port (0 takes a free port); the port bound, or -1. On a
  // loopback host only requests naming a loopback host are served.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false when it could not listen.
  bool Run();
  void Stop();

 private:
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace lorvane::service
