// Winsock 2 before windows.h, which would otherwise bring in the old winsock.
#include <winsock2.h>

#include "translate/local_service.h"

#include <chrono>

#include "translate/service_address.h"

namespace lorvane {
namespace {

// Must stay below 1000: the probe passes it wholly as microseconds, 300 becoming 300000, with zero
// whole seconds.
constexpr long kAnswerWaitMs = 300;

// Winsock for the life of one probe.
class WinsockSession {
 public:
  WinsockSession() {
    WSADATA data;
    ok_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~WinsockSession() {
    if (ok_) WSACleanup();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

struct SocketCloser {
  static SOCKET Invalid() { return INVALID_SOCKET; }
  static bool IsValid(SOCKET s) { return s != INVALID_SOCKET; }
  static void Close(SOCKET s) { closesocket(s); }
};
using UniqueSocket = UniqueHandle<SOCKET, SocketCloser>;

}  // namespace

// Starts a non-blocking connect and lets select bound the wait, so a silent port costs about 300
// ms, not the system's own connect timeout. The session is declared before the socket, so the
// socket closes before Winsock is cleaned up.
bool SomethingAnswersOn(int port) {
  const WinsockSession winsock;
  if (!winsock.ok()) return false;
  const UniqueSocket probe(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  if (!probe) return false;
  u_long nonBlocking = 1;
  ioctlsocket(probe.get(), FIONBIO, &nonBlocking);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(probe.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
  // WSAEWOULDBLOCK means the connect is under way; another error has already settled it.
  if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
  fd_set writable, failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(probe.get(), &writable);
  FD_SET(probe.get(), &failed);
  timeval wait{0, kAnswerWaitMs * 1000};
  // Winsock ignores select's first argument, marks a completed connect writable and puts a failed
  // one in the exception set; zero means time ran out.
  return select(0, nullptr, &writable, &failed, &wait) > 0 && FD_ISSET(probe.get(), &writable) &&
         !FD_ISSET(probe.get(), &failed);
}

// Also ends the service when no job could be made to do it.
LocalService::~LocalService() {
  if (running()) TerminateProcess(process_.get(), 0);
}

// Takes the mutex, which is not recursive, so callers must not hold it. A zero wait only asks:
// WAIT_TIMEOUT means the process is alive.
bool LocalService::running() const {
  const std::lock_guard lock(mutex_);
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

ServiceTrouble LocalService::Trouble(int waitMs) const {
  HANDLE copy = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (startFailed_) return ServiceTrouble::CannotStart;
    if (!process_) return ServiceTrouble::None;
    // A copy of our own, so the wait needs no lock.
    if (!DuplicateHandle(GetCurrentProcess(), process_.get(), GetCurrentProcess(), &copy,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0))
      return ServiceTrouble::None;
  }
  const UniqueKernelHandle process(copy);
  if (WaitForSingleObject(process.get(), static_cast<DWORD>(waitMs)) != WAIT_OBJECT_0) return ServiceTrouble::None;
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  // Exit code 3 means no dictionary; every other code, 0 included, counts as a failed start.
  return code == kServiceNoDictionaryExit ? ServiceTrouble::NoDictionary : ServiceTrouble::CannotStart;
}

// The checks run before the lock, the slow probe last, so Trouble is not held up meanwhile. Calls
// must therefore not overlap; the starter's starting_ flag sees to that.
bool LocalService::EnsureRunning(const std::string& address) {
  const auto port = LocalServicePort(address);
  if (!port || running() || SomethingAnswersOn(*port)) return false;
  const std::lock_guard lock(mutex_);
  startFailed_ = false;

  if (!job_) {
    job_.reset(CreateJobObjectA(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_) SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  const std::wstring program = programDir_ + L"\\" + kServiceProgram;
  std::wstring commandLine = L"\"" + program + L"\" --host 127.0.0.1 --port " + std::to_wstring(*port);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  // Created suspended so that it can join the job before it runs any code of its own.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                      nullptr, programDir_.c_str(), &startup, &started)) {
    startFailed_ = true;
    return false;
  }
  const UniqueKernelHandle thread(started.hThread);
  process_.reset(started.hProcess);
  if (job_) AssignProcessToJobObject(job_.get(), process_.get());
  ResumeThread(thread.get());
  return true;
}

namespace {

constexpr int kAnswerPollMs = 50;

}  // namespace

void LocalServiceStarter::Start(const std::string& address) {
  std::lock_guard lock(mutex_);
  // A second request during a start is dropped, even for another address.
  if (starting_) return;
  starting_ = true;
  thread_ = JoinableThread([this, address] {
    const bool started = service_.EnsureRunning(address);
    std::lock_guard lock(mutex_);
    if (started) startedFor_ = address;
    starting_ = false;
    changed_.notify_all();
  });
}

// Both waits share one deadline: a start that takes 400 ms leaves 9600 ms for polling.
void LocalServiceStarter::WaitUntilAnswering(const std::string& address) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServiceStartWaitMs);
  {
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, end, [this] { return !starting_; });
    if (starting_ || startedFor_ != address) return;
  }
  const auto port = LocalServicePort(address);
  if (!port) return;
  // A service that has exited ends the wait without another probe.
  while (service_.running() && !SomethingAnswersOn(*port) && std::chrono::steady_clock::now() < end)
    Sleep(kAnswerPollMs);
}

}  // namespace lorvane
