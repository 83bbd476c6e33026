// A one-connection-at-a-time HTTP peer on 127.0.0.1 that records the raw
// request it receives and then answers, stays silent, drips or never ends.
#pragma once
#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace lorvane::testing_support {

class RecordingServer {
 public:
  // Late: the reply, 1.5 s after the request.
  enum class Answer { Reply, Silent, Drip, Endless, Late };
  explicit RecordingServer(std::string replyBody = "", Answer answer = Answer::Reply);
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // The last request's bytes, head and body.
  std::string received();

 private:
  void Serve();
  void AnswerOn(SOCKET client);

  std::string replyBody_;
  Answer answer_;
  int port_ = 0;  // before listener_: listening fills it in
  SOCKET listener_ = INVALID_SOCKET;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::string received_;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace lorvane::testing_support
