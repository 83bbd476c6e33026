// Start with Windows: which Run values start this exe, and what ticking and
// unticking 开机启动 do with the user's and an older machine-wide entry.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/run_entry.h"

namespace lorvane {
namespace {

// The space in Program Files matters: in an unquoted command the program name would end there.
constexpr wchar_t kExe[] = L"C:\\Program Files\\Lorvane\\Lorvane.exe";

TEST(RunEntry, QuotesThePathSoASpaceCannotStartAnotherProgram) {
  EXPECT_EQ(RunEntryData(kExe), L"\"C:\\Program Files\\Lorvane\\Lorvane.exe\" start");
}

TEST(RunEntry, NamesTheExeOnlyWhenItsProgramIsThisExe) {
  // Leading blanks, letter case and the argument after the closing quote make no difference. The
  // quoted text must be the whole path, so a longer name such as Lorvane.exe.bak does not count.
  const struct {
    const wchar_t* data;
    bool names;
  } cases[] = {
      {L"\"C:\\Program Files\\Lorvane\\Lorvane.exe\" start", true},
      {L"\"c:\\program files\\lorvane\\LORVANE.EXE\"", true},
      {L"  \"C:\\Program Files\\Lorvane\\Lorvane.exe\" start", true},
      {L"C:\\Tools\\kb.exe start", false},
      {L"\"C:\\Program Files\\Lorvane\\Lorvane.exe.bak\" start", false},
      {L"\"C:\\Program Files\\Lorvane\\Lorvane.exe", false},      // quote never closed
      {L"C:\\Program Files\\Lorvane\\Lorvane.exe start", false},  // unquoted: Windows runs C:\Program
      {L"", false},
      {L"\"\"", false},
      {L"\x01\x02garbage", false},
  };
  for (const auto& c : cases) {
    // PrintToString escapes control characters, which keeps the trace readable for the garbage
    // row.
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.data)));
    EXPECT_EQ(RunEntryNamesExe(c.data, kExe), c.names);
  }
  // The program name ends at the first space, here after kb.exe, so the unquoted entry still names
  // the whole path.
  EXPECT_TRUE(RunEntryNamesExe(L"D:\\kb.exe start", L"D:\\kb.exe")) << "unquoted without spaces";
}

// The registry's two entries, each present or not, each change answered as told.
class FakeRunEntries final : public RunEntries {
 public:
  // An absent key means no entry, which is different from an entry holding an empty string.
  std::map<RunScope, std::wstring> values;
  std::map<RunScope, EntryChange> refuse;  // what a change of that entry answers instead of Done

  // Reads ignore refuse, so an entry that may not be changed can still be seen.
  std::optional<std::wstring> Read(RunScope scope) override {
    const auto it = values.find(scope);
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  EntryChange WriteUser(const std::wstring& data) override {
    // A scripted refusal returns before the map is touched, so the old value, if there was one,
    // remains.
    if (refuse.contains(RunScope::User)) return refuse[RunScope::User];
    values[RunScope::User] = data;
    return EntryChange::Done;
  }
  EntryChange Delete(RunScope scope) override {
    if (refuse.contains(scope)) return refuse[scope];
    // erase returns the number of removed elements, so 0 turns into Missing.
    return values.erase(scope) ? EntryChange::Done : EntryChange::Missing;
  }
};

TEST(StartWithWindows, TickingWritesTheUsersEntryAndReportsARealFailure) {
  FakeRunEntries entries;
  EXPECT_FALSE(StartsWithWindows(entries, kExe));
  EXPECT_EQ(TickStartWithWindows(entries, kExe), StartupChange::Set);
  EXPECT_EQ(entries.values[RunScope::User], RunEntryData(kExe));
  // contains is needed here: operator[] would create the very entry whose absence is checked.
  EXPECT_FALSE(entries.values.contains(RunScope::Machine)) << "nothing machine-wide is written";
  EXPECT_TRUE(StartsWithWindows(entries, kExe));

  FakeRunEntries locked;
  // Only a change is refused, so the failure comes from the write and has to reach the caller as
  // SetFailed.
  locked.refuse[RunScope::User] = EntryChange::Denied;
  EXPECT_EQ(TickStartWithWindows(locked, kExe), StartupChange::SetFailed);
}

TEST(StartWithWindows, EitherEntryNamingThisExeTicksTheBox) {
  const std::wstring ours = RunEntryData(kExe);
  const std::wstring other = L"\"C:\\Other\\other.exe\"";
  // The last row shows that another program's user entry does not hide ours in the machine scope:
  // both scopes have to be looked at.
  const struct {
    const char* what;
    std::optional<std::wstring> user, machine;
    bool starts;
  } cases[] = {
      {"none", std::nullopt, std::nullopt, false},
      {"the user's", ours, std::nullopt, true},
      {"an older machine-wide one", std::nullopt, ours, true},
      {"another program's under our name", other, std::nullopt, false},
      {"garbage in both", L"???", L"", false},
      {"another's, and ours machine-wide", other, ours, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRunEntries entries;
    // An empty optional leaves the key out of the map, so Read answers nullopt for it.
    if (c.user) entries.values[RunScope::User] = *c.user;
    if (c.machine) entries.values[RunScope::Machine] = *c.machine;
    EXPECT_EQ(StartsWithWindows(entries, kExe), c.starts);
  }
}

TEST(StartWithWindows, UntickingRemovesEveryEntryOfThisExeWhereTheUserMay) {
  const std::wstring ours = RunEntryData(kExe);
  const std::wstring other = L"\"C:\\Other\\other.exe\"";
  // Deleted needs at least one entry of this exe and no refusal. If the machine-wide delete is
  // denied, the outcome is MachineEntryKept, even when the user's entry was removed. With no entry
  // of ours, or a failed delete of the user's, it is DeleteFailed.
  const struct {
    const char* what;
    std::optional<std::wstring> user, machine;
    std::optional<EntryChange> userRefuses, machineRefuses;
    StartupChange outcome;
    // What the fake's map holds afterwards. In the row "gone between reading and deleting" the
    // scripted Missing answer returns before the erase, so userLeft is true although the caller
    // was told that the entry is gone.
    bool userLeft, machineLeft;
  } cases[] = {
      {"the user's", ours, std::nullopt, std::nullopt, std::nullopt, StartupChange::Deleted, false, false},
      {"an older machine-wide one, as administrator", std::nullopt, ours, std::nullopt, std::nullopt,
       StartupChange::Deleted, false, false},
      {"both", ours, ours, std::nullopt, std::nullopt, StartupChange::Deleted, false, false},
      {"machine-wide one, as an ordinary user", ours, ours, std::nullopt, EntryChange::Denied,
       StartupChange::MachineEntryKept, false, true},
      {"only the machine-wide one, which may not go", std::nullopt, ours, std::nullopt, EntryChange::Denied,
       StartupChange::MachineEntryKept, false, true},
      {"none at all", std::nullopt, std::nullopt, std::nullopt, std::nullopt, StartupChange::DeleteFailed, false,
       false},
      {"another program's is left alone", other, std::nullopt, std::nullopt, std::nullopt, StartupChange::DeleteFailed,
       true, false},
      {"the user's key refuses", ours, std::nullopt, EntryChange::Failed, std::nullopt, StartupChange::DeleteFailed,
       true, false},
      {"gone between reading and deleting", ours, std::nullopt, EntryChange::Missing, std::nullopt,
       StartupChange::DeleteFailed, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each row, so no value or refusal carries over to the next.
    FakeRunEntries entries;
    if (c.user) entries.values[RunScope::User] = *c.user;
    if (c.machine) entries.values[RunScope::Machine] = *c.machine;
    // Scripted before the untick, and for one scope at a time: with the machine-wide delete
    // denied, the user's entry can still be erased.
    if (c.userRefuses) entries.refuse[RunScope::User] = *c.userRefuses;
    if (c.machineRefuses) entries.refuse[RunScope::Machine] = *c.machineRefuses;
    EXPECT_EQ(UntickStartWithWindows(entries, kExe), c.outcome);
    // The entries are checked as well as the outcome, because DeleteFailed covers both an empty
    // registry and another program's entry that must survive.
    EXPECT_EQ(entries.values.contains(RunScope::User), c.userLeft);
    EXPECT_EQ(entries.values.contains(RunScope::Machine), c.machineLeft);
  }
}

}  // namespace
}  // namespace lorvane
