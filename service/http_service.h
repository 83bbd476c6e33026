// The service on HTTP (cpp-httplib): POST /transcontent answered by
// AnswerTranslation, with bounded bodies and time-outs for slow peers.
#pragma once
#include <memory>
#include <string>

#include "service/dictionary.h"

namespace lorvane::service {

class HttpService {
 public:
  explicit HttpService(const Dictionary& dictionary);
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  // Binds host:port (0 takes a free port); the port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false when it could not listen.
  bool Run();
  void Stop();

 private:
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace lorvane::service
