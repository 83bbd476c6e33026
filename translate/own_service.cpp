// Winsock 2 before windows.h, which would otherwise bring in the old winsock.
#include <winsock2.h>

#include "translate/own_service.h"

#include <bcrypt.h>

#include <charconv>

#include "translate/piped_process.h"
#include "translate/service_address.h"
#include "translate/service_launch.h"
#include "translate/winsock_owners.h"

namespace lorvane {
namespace {

constexpr long kAnswerWaitMs = 300;
// A worker waits this much longer than the start itself may take: the
// probe and the program's creation come before the start's own wait.
constexpr int kStartMarginMs = 2000;
constexpr std::size_t kKeyBytes = 16;

// A fresh key for one service: random bytes from the system's generator, as hex.
std::optional<std::string> NewServiceKey() {
  unsigned char bytes[kKeyBytes];
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
    return std::nullopt;
  constexpr char kDigits[] = "0123456789abcdef";
  std::string key;
  for (const unsigned char byte : bytes) {
    key += kDigits[byte >> 4];
    key += kDigits[byte & 0xF];
  }
  return key;
}

std::optional<int> PortOf(const std::string& line) {
  int port = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), port);
  if (error != std::errc() || end != line.data() + line.size() || port <= 0 || port > 65535) return std::nullopt;
  return port;
}

// The folder's short (8.3) form, asked for in the \\?\ form that reaches it
// at any depth; empty where the volume keeps none.
std::wstring ShortFormOf(const std::wstring& folder) {
  const bool drive = folder.size() > 2 && folder[1] == L':' && folder[2] == L'\\';
  const std::wstring asked = drive ? L"\\\\?\\" + folder : folder;
  const DWORD needed = GetShortPathNameW(asked.c_str(), nullptr, 0);
  if (needed == 0) return {};
  std::wstring shortForm(needed, L'\0');
  const DWORD length = GetShortPathNameW(asked.c_str(), shortForm.data(), needed);
  if (length == 0 || length >= needed) return {};
  shortForm.resize(length);
  if (drive && shortForm.starts_with(L"\\\\?\\")) shortForm.erase(0, 4);
  return shortForm == folder ? std::wstring() : shortForm;
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = L"";
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::optional<ServiceLaunch> LaunchFrom(const std::wstring& folder) {
  if (auto plain = ServiceLaunchFor(folder, {}, {}, kServiceProgram)) return plain;
  return ServiceLaunchFor(folder, ShortFormOf(folder), SystemFolder(), kServiceProgram);
}

}  // namespace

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
  if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
  fd_set writable, failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(probe.get(), &writable);
  FD_SET(probe.get(), &failed);
  timeval wait{0, kAnswerWaitMs * 1000};
  return select(0, nullptr, &writable, &failed, &wait) > 0 && FD_ISSET(probe.get(), &writable) &&
         !FD_ISSET(probe.get(), &failed);
}

OwnServiceProcess::~OwnServiceProcess() {
  if (running()) TerminateProcess(process_.get(), 0);
}

bool OwnServiceProcess::running() const {
  const std::lock_guard lock(mutex_);
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

ServiceTrouble OwnServiceProcess::Trouble(int waitMs, HANDLE cancel) const {
  HANDLE copy = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (startFailed_) return folderTooDeep_ ? ServiceTrouble::FolderTooDeep : ServiceTrouble::CannotStart;
    if (!process_) return ServiceTrouble::None;
    // A copy of our own, so the wait needs no lock.
    if (!DuplicateHandle(GetCurrentProcess(), process_.get(), GetCurrentProcess(), &copy,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0))
      return ServiceTrouble::None;
  }
  const UniqueKernelHandle process(copy);
  const HANDLE waits[] = {process.get(), cancel};
  if (WaitForMultipleObjects(cancel ? 2 : 1, waits, FALSE, static_cast<DWORD>(waitMs)) != WAIT_OBJECT_0)
    return ServiceTrouble::None;
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  return code == kServiceNoDictionaryExit ? ServiceTrouble::NoDictionary : ServiceTrouble::CannotStart;
}

std::optional<ServiceEndpoint> OwnServiceProcess::Start(int port, int waitMs) {
  std::optional<PipedProcess> started;
  const auto key = NewServiceKey();
  {
    const std::lock_guard lock(mutex_);
    startFailed_ = false;
    folderTooDeep_ = false;
    process_.reset();
    if (!job_) {
      job_.reset(CreateJobObjectW(nullptr, nullptr));
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      if (job_) SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    const auto launch = LaunchFrom(programDir_);
    // Its port comes back on its standard output, the key goes in on its
    // standard input: neither shows in the command line other users may read.
    if (key && launch) {
      const std::wstring commandLine = L"\"" + launch->program + L"\" --host 127.0.0.1 --port " +
                                       std::to_wstring(port) + L" --port-file - --key-from-stdin";
      started = StartPipedProcess(launch->program, commandLine, launch->folder, job_.get());
    }
    if (!started) {
      startFailed_ = true;
      folderTooDeep_ = !launch || launch->deep;
      return std::nullopt;
    }
    process_.reset(started->process.release());
  }
  const std::string keyLine = *key + "\n";
  DWORD written = 0;
  WriteFile(started->input.get(), keyLine.data(), static_cast<DWORD>(keyLine.size()), &written, nullptr);
  started->input.reset();

  // process_ changes only here, on the starter's thread: read without the lock.
  const auto line = ReadFirstLine(started->output.get(), process_.get(), waitMs);
  const auto listening = line ? PortOf(*line) : std::nullopt;
  if (listening) return ServiceEndpoint{"127.0.0.1:" + std::to_string(*listening), *key};
  if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    // Silent past its time: it counts as one that could not start.
    TerminateProcess(process_.get(), 0);
    const std::lock_guard lock(mutex_);
    startFailed_ = true;
  }
  return std::nullopt;
}

void OwnService::Start(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (starting_) return;
  starting_ = true;
  ResetEvent(settled_.get());
  thread_ = JoinableThread([this, address] {
    // One instance: while it runs, it serves what it was started for.
    bool attempted = false;
    std::optional<ServiceEndpoint> started;
    if (!service_.running()) {
      if (address.empty()) {
        attempted = true;
        started = service_.Start(0);
      } else if (const auto port = LocalServicePort(address); port && !SomethingAnswersOn(*port)) {
        attempted = true;
        started = service_.Start(*port);
        if (started) started->address = address;  // as the user wrote it
      }
    }
    std::lock_guard lock(mutex_);
    if (attempted) {
      startedFor_ = address;
      own_ = std::move(started);
    }
    starting_ = false;
    SetEvent(settled_.get());
  });
}

bool OwnService::AnsweredAndEnded(const std::string& address) {
  const std::lock_guard lock(mutex_);
  return !starting_ && own_ && startedFor_ == address && !service_.running();
}

std::optional<ServiceEndpoint> OwnService::EndpointFor(const std::string& address, HANDLE cancel) {
  // Once per request, so a service that keeps dying costs one start per drag, never a loop.
  if (AnsweredAndEnded(address)) Start(address);
  const HANDLE waits[] = {settled_.get(), cancel};
  if (WaitForMultipleObjects(cancel ? 2 : 1, waits, FALSE, kServiceStartWaitMs + kStartMarginMs) == WAIT_OBJECT_0 + 1)
    return std::nullopt;
  const std::lock_guard lock(mutex_);
  if (own_ && startedFor_ == address) return own_;
  if (address.empty()) return std::nullopt;
  return ServiceEndpoint{address, ""};
}

}  // namespace lorvane
