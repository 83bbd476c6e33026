#include "translate/piped_process.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lorvane {
namespace {

constexpr DWORD kReadPollMs = 20;
constexpr std::size_t kMaxLineBytes = 256;

// The attribute list that names the only handles a child inherits; without
// it the child would also inherit any inheritable handle another thread of
// the gadget holds at that moment.
class InheritedHandles {
 public:
  InheritedHandles(HANDLE first, HANDLE second) : handles_{first, second} {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    list_ = list;
    if (!UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_, sizeof handles_, nullptr,
                                   nullptr))
      updated_ = false;
  }
  ~InheritedHandles() {
    if (list_) DeleteProcThreadAttributeList(list_);
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  LPPROC_THREAD_ATTRIBUTE_LIST get() const { return updated_ ? list_ : nullptr; }

 private:
  HANDLE handles_[2];  // read by CreateProcess: lives as long as the list
  std::vector<std::max_align_t> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  bool updated_ = true;
};

// A pipe whose child end alone is inheritable.
bool MakePipe(UniqueKernelHandle& read, UniqueKernelHandle& write, bool childReads) {
  HANDLE r = nullptr, w = nullptr;
  if (!CreatePipe(&r, &w, nullptr, 0)) return false;
  read.reset(r);
  write.reset(w);
  return SetHandleInformation(childReads ? r : w, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) != FALSE;
}

}  // namespace

std::optional<PipedProcess> StartPipedProcess(const std::wstring& program, std::wstring commandLine,
                                              const std::wstring& folder, HANDLE job) {
  PipedProcess started;
  UniqueKernelHandle childInput, childOutput;
  if (!MakePipe(childInput, started.input, true) || !MakePipe(started.output, childOutput, false)) return std::nullopt;
  const InheritedHandles inherited(childInput.get(), childOutput.get());
  if (!inherited.get()) return std::nullopt;

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = childInput.get();
  startup.StartupInfo.hStdOutput = childOutput.get();
  startup.lpAttributeList = inherited.get();
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      CREATE_NO_WINDOW | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT, nullptr, folder.c_str(),
                      &startup.StartupInfo, &info))
    return std::nullopt;
  const UniqueKernelHandle thread(info.hThread);
  started.process.reset(info.hProcess);
  if (job) AssignProcessToJobObject(job, started.process.get());
  ResumeThread(thread.get());
  // childInput and childOutput close here: the pipes end when the child's ends do.
  return started;
}

std::optional<std::string> ReadFirstLine(HANDLE output, HANDLE process, int waitMs) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(waitMs, 0));
  std::string text;
  bool ended = false;
  for (;;) {
    DWORD available = 0;
    // Fails once the pipe is empty and the child's end is closed.
    if (!PeekNamedPipe(output, nullptr, 0, nullptr, &available, nullptr)) return std::nullopt;
    if (available > 0) {
      char chunk[64];
      DWORD got = 0;
      if (!ReadFile(output, chunk, std::min<DWORD>(available, sizeof chunk), &got, nullptr)) return std::nullopt;
      text.append(chunk, got);
      if (const std::size_t newline = text.find('\n'); newline != std::string::npos) {
        text.resize(newline);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return text;
      }
      if (text.size() > kMaxLineBytes) return std::nullopt;
      continue;
    }
    // Once the process has ended, what it wrote is in the pipe already.
    if (ended || GetTickCount64() >= end) return std::nullopt;
    ended = WaitForSingleObject(process, kReadPollMs) == WAIT_OBJECT_0;
  }
}

}  // namespace lorvane
