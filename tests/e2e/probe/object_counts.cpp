#include "object_counts.h"

#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "json_writer.h"
#include "toolkit/win_handles.h"

namespace lvprobe {

namespace {

using lorvane::UniqueFileHandle;
using lorvane::UniqueKernelHandle;

// ---- kernel handles -------------------------------------------------------------

constexpr ULONG kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = (LONG)0xC0000004;

struct SystemHandleEntry {
  ULONG ownerPid;
  BYTE objectType;
  BYTE flags;
  USHORT handle;
  void* object;
  ACCESS_MASK access;
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);

// The process's entries in the system's handle list: what Wine gives where
// GetProcessHandleCount of another process reads 0.
long long HandlesInSystemList(DWORD pid) {
  const auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<std::byte> buffer(1 << 20);
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(kSystemHandleInformation, buffer.data(), (ULONG)buffer.size(), &needed);
    if (status == kInfoLengthMismatch) {
      buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
      continue;
    }
    if (status < 0) return -1;
    const ULONG count = *reinterpret_cast<const ULONG*>(buffer.data());
    // The entries follow the count at pointer alignment.
    const auto* entries = reinterpret_cast<const SystemHandleEntry*>(buffer.data() + sizeof(void*));
    long long mine = 0;
    for (ULONG k = 0; k < count; ++k) mine += entries[k].ownerPid == pid;
    return mine;
  }
  return -1;
}

// ---- GDI objects ----------------------------------------------------------------

// One slot of the GDI handle table a process's PEB points to (the layout
// Windows and Wine share); Type is 0 in a free slot.
struct GdiHandleEntry {
  std::uint64_t object;
  ULONG owner;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t kGdiHandleSlots = 0x10000;
constexpr std::size_t kPebGdiTableOffset = 0xF8;  // PEB.GdiSharedHandleTable, 64-bit

using QueryProcessInformation = LONG(WINAPI*)(HANDLE, ULONG, void*, ULONG, ULONG*);

// Live slots of the process's GDI handle table, read from its memory, in
// all and by the slot's type (DC 1, region 4, bitmap 5, font 10, brush 16,
// pen 48, ...). Wine keeps the table in the process and answers
// GetGuiResources with 0.
struct GdiSlots {
  long long live = -1;
  std::map<int, long long> byType;
};

GdiSlots GdiSlotsInUse(HANDLE process) {
  const auto query = reinterpret_cast<QueryProcessInformation>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic{};
  if (!query || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) < 0) return {};
  void* table = nullptr;
  SIZE_T read = 0;
  const auto* peb = static_cast<const std::byte*>(static_cast<void*>(basic.PebBaseAddress));
  if (!ReadProcessMemory(process, peb + kPebGdiTableOffset, &table, sizeof table, &read) || !table) return {};
  std::vector<GdiHandleEntry> slots(kGdiHandleSlots);
  if (!ReadProcessMemory(process, table, slots.data(), slots.size() * sizeof(GdiHandleEntry), &read)) return {};
  GdiSlots found;
  found.live = 0;
  for (std::size_t k = 0; k < read / sizeof(GdiHandleEntry); ++k) {
    if (slots[k].type == 0) continue;
    ++found.live;
    ++found.byType[slots[k].type];
  }
  return found;
}

// ---- USER objects ---------------------------------------------------------------

struct WindowTally {
  DWORD pid;
  long long count = 0;
};

BOOL CALLBACK TallyChild(HWND hwnd, LPARAM data) {
  auto* tally = reinterpret_cast<WindowTally*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  tally->count += pid == tally->pid;
  return TRUE;
}

BOOL CALLBACK TallyTopLevel(HWND hwnd, LPARAM data) {
  TallyChild(hwnd, data);
  EnumChildWindows(hwnd, &TallyChild, data);  // every descendant, of any process
  return TRUE;
}

// Windows of the process: top-level, their descendants and message-only
// ones. Its menus, icons and cursors cannot be seen from outside under Wine.
long long WindowsOfProcess(DWORD pid) {
  WindowTally tally{pid};
  EnumWindows(&TallyTopLevel, reinterpret_cast<LPARAM>(&tally));
  for (HWND hwnd = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); hwnd;
       hwnd = FindWindowExA(HWND_MESSAGE, hwnd, nullptr, nullptr))
    TallyTopLevel(hwnd, reinterpret_cast<LPARAM>(&tally));
  return tally.count;
}

long long ThreadsOfProcess(DWORD pid) {
  const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return -1;
  long long count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
    count += entry.th32OwnerProcessID == pid;
  return count;
}

}  // namespace

// counts HWND: what the window's process holds, each figure with where it
// came from: the system's own answer where it gives one (Windows), else the
// count made here (Wine).
void CmdCounts(const Args& args) {
  args.Need(1, "counts HWND");
  const HWND hwnd = ParseHwnd(args.words[0]);
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(hwnd, &pid)) Fail("no window " + args.words[0]);
  const UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  if (!process) Fail("cannot open process " + std::to_string(pid) + ", error " + std::to_string(GetLastError()));
  DWORD reported = 0;
  const bool handlesReported = GetProcessHandleCount(process.get(), &reported) && reported > 0;
  const DWORD gdiReported = GetGuiResources(process.get(), GR_GDIOBJECTS);
  const DWORD userReported = GetGuiResources(process.get(), GR_USEROBJECTS);
  const GdiSlots gdi = gdiReported ? GdiSlots{} : GdiSlotsInUse(process.get());
  std::string byType;
  for (const auto& [type, count] : gdi.byType)
    byType += (byType.empty() ? "" : " ") + std::to_string(type) + ":" + std::to_string(count);
  Print(JsonObject()
            .Int("pid", pid)
            .Int("handles", handlesReported ? (long long)reported : HandlesInSystemList(pid))
            .Text("handles_from", handlesReported ? "GetProcessHandleCount" : "system handle list")
            .Int("gdi", gdiReported ? (long long)gdiReported : gdi.live)
            .Text("gdi_from", gdiReported ? "GetGuiResources" : "GDI handle table")
            .Text("gdi_by_type", byType)
            .Int("user", userReported ? (long long)userReported : WindowsOfProcess(pid))
            .Text("user_from", userReported ? "GetGuiResources" : "windows")
            .Int("threads", ThreadsOfProcess(pid))
            .Str());
}

}  // namespace lvprobe
