// The translation service the gadget runs itself. When the configured
// service is on this machine and nothing answers on its port, the service
// program beside the gadget is started there, hidden; it ends when the
// gadget ends, however the gadget ends. A service elsewhere, or one already
// answering, is left alone.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>

#include "toolkit/joinable_thread.h"
#include "toolkit/win_handles.h"

namespace lorvane {

inline constexpr wchar_t kServiceProgram[] = L"lorvane-translate.exe";
// The service's exit code when it cannot read its dictionary.
inline constexpr unsigned long kServiceNoDictionaryExit = 3;

// Why our own service does not answer, as the result box tells the user.
enum class ServiceTrouble { None, CannotStart, NoDictionary };
inline constexpr char kServiceCannotStartMessage[] = "翻译服务无法启动";
inline constexpr char kServiceNoDictionaryMessage[] = "翻译服务读不到词典";

class LocalService {
 public:
  // programDir: the folder holding the service program and its dictionary.
  explicit LocalService(std::wstring programDir) : programDir_(std::move(programDir)) {}
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  // Starts the service for address (host[:port]) when it is ours to start;
  // true when it was started now. Answers within a few hundred milliseconds.
  bool EnsureRunning(const std::string& address);
  bool running() const;
  // After a request got no answer: None while the service runs (waiting up to
  // waitMs for it to end) or when it was never ours to start; otherwise why
  // it is gone. Any thread.
  ServiceTrouble Trouble(int waitMs) const;

 private:
  std::wstring programDir_;
  mutable std::mutex mutex_;  // the handles and the failure below, read by translation workers
  bool startFailed_ = false;
  UniqueKernelHandle job_;  // closes with the gadget's process and takes the service with it
  UniqueKernelHandle process_;
};

// Whether something accepts connections on 127.0.0.1:port right now.
bool SomethingAnswersOn(int port);

inline constexpr int kServiceStartWaitMs = 10000;

// The gadget's own instance and its start, shared by the user-interface
// thread that asks for it and the translation workers that wait for it.
// Started from programDir; ended with the starter (and with the process,
// however it ends).
class LocalServiceStarter {
 public:
  explicit LocalServiceStarter(std::wstring programDir) : service_(std::move(programDir)) {}
  LocalServiceStarter(const LocalServiceStarter&) = delete;
  LocalServiceStarter& operator=(const LocalServiceStarter&) = delete;

  // Returns at once: the probe and the start run on a thread of their own,
  // never on the user-interface thread.
  void Start(const std::string& address);
  // For a translation's worker: when our own instance is starting for this
  // address, waits until it answers (at most kServiceStartWaitMs), so that a
  // drag made meanwhile is translated once the service is up, not lost.
  void WaitUntilAnswering(const std::string& address);
  ServiceTrouble Trouble(int waitMs) const { return service_.Trouble(waitMs); }

 private:
  LocalService service_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool starting_ = false;
  std::string startedFor_;  // the address our instance serves, once started
  JoinableThread thread_;   // last: joined before the service goes
};
}  // namespace lorvane
