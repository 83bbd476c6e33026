#include "app/run_entry.h"

#include <algorithm>
#include <cwctype>

namespace lorvane {

namespace {

bool SameText(std::wstring_view a, std::wstring_view b) {
  // The sizes must match first: std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<std::wint_t>(x)) == std::towlower(static_cast<std::wint_t>(y));
         });
}

// The program part of a command line: what the quotes enclose, or unquoted,
// what comes before the first space.
std::wstring_view ProgramOf(std::wstring_view command) {
  const std::size_t start = command.find_first_not_of(L' ');
  if (start == std::wstring_view::npos) return {};
  command.remove_prefix(start);
  if (command.front() == L'"') {
    const std::size_t close = command.find(L'"', 1);
    // `"C:\a b.exe" start` has its closing quote at 11, so substr(1, 10) gives C:\a b.exe. An
    // unclosed quote gives an empty program, which matches no exe.
    return close == std::wstring_view::npos ? std::wstring_view{} : command.substr(1, close - 1);
  }
  // Without a space, find returns npos and substr takes the whole rest.
  return command.substr(0, command.find(L' '));
}

bool Named(const std::optional<std::wstring>& data, std::wstring_view exePath) {
  return data && RunEntryNamesExe(*data, exePath);
}

bool UserEntryDisabled(RunEntries& entries) {
  const auto value = entries.ReadApproval();
  return value && ApprovalOf(*value) == Approval::Disabled;
}

bool Failed(EntryChange change) { return change == EntryChange::Denied || change == EntryChange::Failed; }

}  // namespace

bool RunEntryNamesExe(std::wstring_view data, std::wstring_view exePath) {
  const std::wstring_view program = ProgramOf(data);
  return !program.empty() && SameText(program, exePath);
}

Approval ApprovalOf(std::span<const std::uint8_t> value) {
  if (value.empty()) return Approval::Unknown;
  switch (value.front()) {
    case 0x02:
    case 0x06: return Approval::Enabled;
    case 0x03:
    case 0x07: return Approval::Disabled;
    default: return Approval::Unknown;
  }
}

bool StartsWithWindows(RunEntries& entries, std::wstring_view exePath) {
  if (Named(entries.Read(RunScope::User), exePath) && !UserEntryDisabled(entries)) return true;
  return Named(entries.Read(RunScope::Machine), exePath);
}

StartupChange TickStartWithWindows(RunEntries& entries, const std::wstring& exePath) {
  const std::wstring data = RunEntryData(exePath);
  if (data.size() > kMaxRunCommandChars) return StartupChange::PathTooLong;
  if (entries.WriteUser(data) != EntryChange::Done) return StartupChange::SetFailed;
  // An approval that cannot be written matters only where it says disabled.
  if (entries.MarkApproved() != EntryChange::Done && UserEntryDisabled(entries)) return StartupChange::SetFailed;
  return StartupChange::Set;
}

StartupChange UntickStartWithWindows(RunEntries& entries, std::wstring_view exePath) {
  // A value of that name that starts something else is not ours to remove.
  const EntryChange user =
      Named(entries.Read(RunScope::User), exePath) ? entries.Delete(RunScope::User) : EntryChange::Missing;
  // Tried even when the user's delete failed, so one refusal does not keep the other entry.
  const EntryChange machine =
      Named(entries.Read(RunScope::Machine), exePath) ? entries.Delete(RunScope::Machine) : EntryChange::Missing;
  // The user's failure outranks the machine's. One Done and one Missing falls through to Deleted;
  // two Missing means there was nothing to remove.
  if (Failed(user)) return StartupChange::DeleteFailed;
  if (Failed(machine)) return StartupChange::MachineEntryKept;
  if (user == EntryChange::Missing && machine == EntryChange::Missing) return StartupChange::DeleteFailed;
  return StartupChange::Deleted;
}

}  // namespace lorvane
