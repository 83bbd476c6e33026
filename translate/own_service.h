// The translation service the gadget runs itself: the service program beside
// the gadget, started hidden on 127.0.0.1 with a fresh random key that every
// request to it then carries, so that no other program on a port of this
// machine (nor another user's gadget) receives the user's selections. It
// ends when the gadget ends, however the gadget ends.
#pragma once
#include <windows.h>

#include <mutex>
#include <optional>
#include <string>

#include "toolkit/joinable_thread.h"
#include "toolkit/win_handles.h"

namespace lorvane {

inline constexpr wchar_t kServiceProgram[] = L"lorvane-translate.exe";
// The service's exit code when it cannot read its dictionary.
inline constexpr unsigned long kServiceNoDictionaryExit = 3;
// The header carrying the key of our own service.
inline constexpr char kServiceKeyHeader[] = "X-Lorvane-Key";
// How long a starting service may take to say its port (it reads its
// dictionary first).
inline constexpr int kServiceStartWaitMs = 10000;

// Why our own service does not answer, as the result box tells the user.
enum class ServiceTrouble { None, CannotStart, NoDictionary, FolderTooDeep };
inline constexpr char kServiceCannotStartMessage[] = "翻译服务无法启动";
inline constexpr char kServiceFolderTooDeepMessage[] =
    "翻译服务无法启动,程序所在的文件夹路径太长,请把程序放到路径短一些的文件夹..";
inline constexpr char kServiceNoDictionaryMessage[] = "翻译服务读不到词典";

// Where a translation goes: host[:port], and the key it carries there
// (empty: none, for a service the user named).
struct ServiceEndpoint {
  std::string address;
  std::string key;
};

class OwnServiceProcess {
 public:
  // programDir: the folder holding the service program and its dictionary.
  explicit OwnServiceProcess(std::wstring programDir) : programDir_(std::move(programDir)) {}
  ~OwnServiceProcess();
  OwnServiceProcess(const OwnServiceProcess&) = delete;
  OwnServiceProcess& operator=(const OwnServiceProcess&) = delete;

  // Starts the service on 127.0.0.1:port (0: a port it takes itself) with a
  // fresh key, and waits up to waitMs for it to say the port it listens on,
  // from when on it answers: then 127.0.0.1:<that port> and the key. Nothing
  // when it cannot start, ends or says nothing in time (it is ended then).
  std::optional<ServiceEndpoint> Start(int port, int waitMs = kServiceStartWaitMs);
  bool running() const;
  // After a request got no answer: None while the service runs (waiting up to
  // waitMs for it to end, or until cancel is signalled) or when it was never
  // started; otherwise why it is gone. Any thread.
  ServiceTrouble Trouble(int waitMs, HANDLE cancel = nullptr) const;

 private:
  std::wstring programDir_;
  mutable std::mutex mutex_;  // the handles and the failure below, read by translation workers
  bool startFailed_ = false;
  bool folderTooDeep_ = false;  // with startFailed_: the folder passed what CreateProcessW takes
  UniqueKernelHandle job_;      // closes with the gadget's process and takes the service with it
  UniqueKernelHandle process_;
};

// Whether something accepts connections on 127.0.0.1:port right now.
bool SomethingAnswersOn(int port);

// The gadget's own instance and its start, shared by the user-interface
// thread that asks for it and the translation workers that wait for it.
// A service address is the configured host[:port], or the empty text for our
// own service on a port of its own. Started from programDir; ended with the
// starter (and with the process, however it ends).
class OwnService {
 public:
  explicit OwnService(std::wstring programDir) : service_(std::move(programDir)) {}
  OwnService(const OwnService&) = delete;
  OwnService& operator=(const OwnService&) = delete;

  // Returns at once; the start runs on a thread of its own, never on the
  // user-interface thread. Our own service starts for the empty address, and
  // for a configured one of this machine (127.0.0.1 or localhost) where
  // nothing answers: on that port then. Any other is the user's own.
  void Start(const std::string& address);
  // For a translation's worker: where a translation for this address goes.
  // While our own instance starts, waits until it answers (at most about
  // kServiceStartWaitMs), so that a drag made meanwhile is translated once
  // the service is up, not lost. Our own instance that answered and has
  // ended since (a crash, a kill) is started again first. Nothing when our
  // own service was asked for and does not answer, or when cancel (an
  // event) is signalled first.
  std::optional<ServiceEndpoint> EndpointFor(const std::string& address, HANDLE cancel = nullptr);
  ServiceTrouble Trouble(int waitMs, HANDLE cancel = nullptr) const { return service_.Trouble(waitMs, cancel); }

 private:
  bool AnsweredAndEnded(const std::string& address);

  OwnServiceProcess service_;
  std::mutex mutex_;
  UniqueKernelHandle settled_{CreateEventW(nullptr, TRUE, TRUE, nullptr)};  // set while no start runs
  bool starting_ = false;
  std::string startedFor_;              // the address our instance serves,
  std::optional<ServiceEndpoint> own_;  // and where it answers, once it does
  JoinableThread thread_;               // last: joined before the service goes
};
}  // namespace lorvane
