// The start-with-Windows entry: the value `qelm` of the user's own Run key
// naming the gadget's exe. Older versions wrote it to the machine-wide
// Explorer policy Run key instead, which needs administrator rights; an entry
// left there still counts and is removed where the user may.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lorvane {

inline constexpr wchar_t kUserRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kMachineRunKeyPath[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run";
inline constexpr wchar_t kRunValueName[] = L"qelm";

// The command Windows runs at log-on: the exe's full path in double quotes
// (unquoted, a space in the path would let C:\Program.exe run instead),
// then " start".
inline std::wstring RunEntryData(const std::wstring& exePath) { return L"\"" + exePath + L"\" start"; }

// True when a Run value starts this exe: its program, quoted or not, is
// exePath (letter case aside), whatever arguments follow.
bool RunEntryNamesExe(std::wstring_view data, std::wstring_view exePath);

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
};

// Windows starts this exe at log-on through either entry.
bool StartsWithWindows(RunEntries& entries, std::wstring_view exePath);

enum class StartupChange {
  Set,               // the user's entry was written
  SetFailed,         // it could not be
  Deleted,           // every entry naming this exe is gone
  DeleteFailed,      // the user's entry could not be removed, or none named this exe
  MachineEntryKept,  // the user's entry is gone, the machine-wide one may not be removed
};

// Ticking writes the user's entry (the machine-wide one is left to older
// versions); unticking removes each entry that names this exe.
StartupChange TickStartWithWindows(RunEntries& entries, const std::wstring& exePath);
StartupChange UntickStartWithWindows(RunEntries& entries, std::wstring_view exePath);

}  // namespace lorvane
