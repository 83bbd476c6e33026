// The start-with-Windows entry: the value `qelm` of the user's own Run key
// naming the gadget's exe. Older versions wrote it to the machine-wide
// Explorer policy Run key instead, which needs administrator rights; an entry
// left there still counts and is removed where the user may.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {

inline constexpr wchar_t kUserRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kMachineRunKeyPath[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run";
inline constexpr wchar_t kRunValueName[] = L"qelm";
// Task Manager's Startup tab (Windows 8 and later) keeps whether it lets a
// Run value start under a value of the same name here. The key is not
// documented; Windows 7 has none and runs every Run value.
inline constexpr wchar_t kUserApprovedKeyPath[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// Windows does not run a Run value's command line of more characters.
inline constexpr std::size_t kMaxRunCommandChars = 260;

// The command Windows runs at log-on: the exe's full path in double quotes
// (unquoted, a space in the path would let C:\Program.exe run instead),
// then " start".
inline std::wstring RunEntryData(const std::wstring& exePath) { return L"\"" + exePath + L"\" start"; }

// True when a Run value starts this exe: its program, quoted or not, is
// exePath (letter case aside), whatever arguments follow.
bool RunEntryNamesExe(std::wstring_view data, std::wstring_view exePath);

// What an approval value says. Its 12 bytes seen so far are a state byte and
// the time it was disabled; only the state byte's two known meanings are
// relied on (02 or 06 enabled, 03 or 07 disabled), anything else is Unknown
// and leaves the entry as Windows 7 would treat it: it runs.
enum class Approval { Unknown, Enabled, Disabled };
Approval ApprovalOf(std::span<const std::uint8_t> value);
// What ticking the box writes: enabled, no time.
inline constexpr std::uint8_t kApprovedEnabled[12] = {0x02};

enum class RunScope { User, Machine };
enum class EntryChange { Done, Missing, Denied, Failed };

// The two Run values named `qelm`, as the registry holds them.
class RunEntries {
 public:
  virtual ~RunEntries() = default;
  // Nothing when the value is missing, unreadable or not text.
  virtual std::optional<std::wstring> Read(RunScope scope) = 0;
  // Writes the user's entry, creating its key when missing.
  virtual EntryChange WriteUser(const std::wstring& data) = 0;
  virtual EntryChange Delete(RunScope scope) = 0;
  // The user's entry's approval value; nothing when missing or not binary.
  virtual std::optional<std::vector<std::uint8_t>> ReadApproval() = 0;
  // Marks the user's entry enabled, creating the approval key when missing.
  virtual EntryChange MarkApproved() = 0;
};

// Windows starts this exe at log-on through either entry: the user's one
// only while the Startup tab has not disabled it.
bool StartsWithWindows(RunEntries& entries, std::wstring_view exePath);

enum class StartupChange {
  Set,               // the user's entry was written and marked enabled
  SetFailed,         // it could not be, or it stays disabled
  PathTooLong,       // its command line would pass kMaxRunCommandChars: nothing written
  Deleted,           // every entry naming this exe is gone
  DeleteFailed,      // the user's entry could not be removed, or none named this exe
  MachineEntryKept,  // the user's entry is gone, the machine-wide one may not be removed
};

// Ticking writes the user's entry (the machine-wide one is left to older
// versions) and marks it enabled; unticking removes each entry that names
// this exe.
StartupChange TickStartWithWindows(RunEntries& entries, const std::wstring& exePath);
StartupChange UntickStartWithWindows(RunEntries& entries, std::wstring_view exePath);

}  // namespace lorvane
