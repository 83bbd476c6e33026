#include "process_watch.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <string>

#include "json_writer.h"

namespace lvprobe {

namespace {

struct WindowCount {
  DWORD pid;
  int count = 0;
};

BOOL CALLBACK CountWindowOf(HWND hwnd, LPARAM data) {
  auto* windows = reinterpret_cast<WindowCount*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == windows->pid) ++windows->count;
  return TRUE;
}

// Top-level windows of the process, shown or not.
int WindowsOf(DWORD pid) {
  WindowCount windows{pid};
  EnumWindows(&CountWindowOf, reinterpret_cast<LPARAM>(&windows));
  return windows.count;
}

int ThreadsOf(DWORD pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == pid) ++count;
  CloseHandle(snapshot);
  return count;
}

}  // namespace

// run-watch EXE [ARG...] [--timeout MS]: starts EXE and, again and again
// until it ends, counts its top-level windows and its threads (a count
// takes 10-20 ms under Wine, so a part alive for longer is seen).
void CmdRunWatch(const Args& args) {
  if (args.words.empty()) Usage("run-watch EXE [ARG...] [--timeout MS]");
  std::string command = "\"" + args.words[0] + "\"";
  for (std::size_t k = 1; k < args.words.size(); ++k) command += " " + args.words[k];
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Its output, if any, must not mix with the probe's JSON.
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process{};
  const DWORD start = GetTickCount();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    Fail("cannot start " + args.words[0] + ", error " + std::to_string(GetLastError()));
  CloseHandle(process.hThread);
  const DWORD timeout = (DWORD)args.Int("--timeout", 20000);
  int windows = 0, threads = 0, samples = 0;
  DWORD waited = WAIT_TIMEOUT;
  while (waited == WAIT_TIMEOUT && GetTickCount() - start < timeout) {
    windows = std::max(windows, WindowsOf(process.dwProcessId));
    threads = std::max(threads, ThreadsOf(process.dwProcessId));
    ++samples;
    waited = WaitForSingleObject(process.hProcess, 1);
  }
  const DWORD elapsed = GetTickCount() - start;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process.hProcess, &code);
  if (waited == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  Print(JsonObject()
            .Bool("ended", waited == WAIT_OBJECT_0)
            .Int("exit_code", waited == WAIT_OBJECT_0 ? (long long)code : -1)
            .Int("elapsed_ms", elapsed)
            .Int("windows", windows)
            .Int("threads", threads)
            .Int("samples", samples)
            .Str());
}

}  // namespace lvprobe
