// Start with Windows: which Run values start this exe, and what ticking and
// unticking 开机启动 do with the user's and an older machine-wide entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/run_entry.h"

namespace lorvane {
namespace {

// The space in Program Files is what makes the quoted and unquoted cases below come out
// differently.
constexpr wchar_t kExe[] = L"C:\\Program Files\\Lorvane\\Lorvane.exe";

TEST(RunEntry, QuotesThePathSoASpaceCannotStartAnotherProgram) {
  // The closing quote comes before the space, so the path alone is the program and start is an
  // argument to it.
  EXPECT_EQ(RunEntryData(kExe), L"\"C:\\Program Files\\Lorvane\\Lorvane.exe\" start");
}

// The program is either the text up to the closing quote or, unquoted, the text up to the first
// space. It is compared whole and without regard to letter case, so LORVANE.EXE matches while
// Lorvane.exe.bak does not. Blanks in front and arguments behind do not change the answer.
TEST(RunEntry, NamesTheExeOnlyWhenItsProgramIsThisExe) {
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
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.data)));
    EXPECT_EQ(RunEntryNamesExe(c.data, kExe), c.names);
  }
  // The first space ends the unquoted program, so D:\kb.exe is compared and start is left out of
  // it.
  EXPECT_TRUE(RunEntryNamesExe(L"D:\\kb.exe start", L"D:\\kb.exe")) << "unquoted without spaces";
}

// The registry's two entries and the user's approval value, each present or
// not, each change answered as told.
class FakeRunEntries final : public RunEntries {
 public:
  // A scope with no key has no registry value. A key with an empty string is a value that is there
  // but holds nothing, and the tests use both.
  std::map<RunScope, std::wstring> values;
  std::map<RunScope, EntryChange> refuse;  // what a change of that entry answers instead of Done
  // nullopt means there is no approval value at all, an empty vector means a value of zero bytes.
  std::optional<std::vector<std::uint8_t>> approval;
  EntryChange approvalAnswer = EntryChange::Done;

  std::optional<std::wstring> Read(RunScope scope) override {
    const auto it = values.find(scope);
    // Wrapping the string gives both arms of the conditional one type, so a missing value comes
    // back as nullopt and not as an empty string.
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  EntryChange WriteUser(const std::wstring& data) override {
    // contains has to be asked first: operator[] on a missing key would insert an answer, and
    // later changes of that scope would then be refused. A refusal returns before values is
    // touched, so the old entry stays.
    if (refuse.contains(RunScope::User)) return refuse[RunScope::User];
    values[RunScope::User] = data;
    return EntryChange::Done;
  }
  EntryChange Delete(RunScope scope) override {
    if (refuse.contains(scope)) return refuse[scope];
    // erase returns how many entries it removed, 0 or 1, which tells a real deletion from one that
    // found nothing.
    return values.erase(scope) ? EntryChange::Done : EntryChange::Missing;
  }
  std::optional<std::vector<std::uint8_t>> ReadApproval() override { return approval; }
  EntryChange MarkApproved() override {
    // Only a successful mark replaces the bytes. After a refusal the earlier approval, or its
    // absence, is still there for StartsWithWindows to read.
    if (approvalAnswer == EntryChange::Done) approval.emplace(std::begin(kApprovedEnabled), std::end(kApprovedEnabled));
    return approvalAnswer;
  }
};

// Approval values as Task Manager leaves them: a state byte, then the time
// it was disabled.
const std::vector<std::uint8_t> kEnabled(std::begin(kApprovedEnabled), std::end(kApprovedEnabled));
const std::vector<std::uint8_t> kEnabledToo = {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The bytes after the state byte must not sway the answer: the test below expects the single byte
// 0x03 to count as disabled too.
const std::vector<std::uint8_t> kDisabled = {0x03, 0, 0, 0, 0xd4, 0x0d, 0x43, 0x8d, 0xc8, 0x3b, 0xd9, 0x01};
const std::vector<std::uint8_t> kDisabledToo = {0x07, 0, 0, 0, 0xd4, 0x0d, 0x43, 0x8d, 0xc8, 0x3b, 0xd9, 0x01};

// One byte is enough to decide, and an empty value or another state byte gives Unknown. Unknown
// must stay apart from Disabled, because StartsWithWindows goes on counting the user's entry when
// the state is unknown.
TEST(RunEntry, OnlyTheStateBytesKnownMeaningsCount) {
  const struct {
    std::vector<std::uint8_t> value;
    Approval approval;
  } cases[] = {
      {kEnabled, Approval::Enabled},        {kEnabledToo, Approval::Enabled},
      {kDisabled, Approval::Disabled},      {kDisabledToo, Approval::Disabled},
      {{0x03}, Approval::Disabled},         {{}, Approval::Unknown},
      {{0x00, 0, 0, 0}, Approval::Unknown}, {{0x63, 0x60, 0x60, 0x60}, Approval::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    EXPECT_EQ(ApprovalOf(c.value), c.approval);
  }
  // These two checks pin what MarkApproved writes: twelve bytes with zeros after the state byte,
  // so that no time of disabling is left behind.
  EXPECT_EQ(sizeof kApprovedEnabled, 12u);
  EXPECT_EQ(std::vector<std::uint8_t>(kEnabled.begin() + 1, kEnabled.end()), std::vector<std::uint8_t>(11, 0));
}

TEST(StartWithWindows, TickingWritesTheUsersEntryAndReportsARealFailure) {
  FakeRunEntries entries;
  EXPECT_FALSE(StartsWithWindows(entries, kExe));
  EXPECT_EQ(TickStartWithWindows(entries, kExe), StartupChange::Set);
  EXPECT_EQ(entries.values[RunScope::User], RunEntryData(kExe));
  // contains is used here because operator[] would itself create the machine-wide entry.
  EXPECT_FALSE(entries.values.contains(RunScope::Machine)) << "nothing machine-wide is written";
  EXPECT_TRUE(StartsWithWindows(entries, kExe));

  FakeRunEntries locked;
  // Only the user's entry refuses. There is no fallback to the machine-wide one, so the refusal
  // has to surface as SetFailed.
  locked.refuse[RunScope::User] = EntryChange::Denied;
  EXPECT_EQ(TickStartWithWindows(locked, kExe), StartupChange::SetFailed);
}

TEST(StartWithWindows, TickingMarksTheEntryEnabledAgainAfterTaskManagerDisabledIt) {
  FakeRunEntries entries;
  // The Run value is already right and only the approval blocks the start, so ticking has to do
  // more than write the value again.
  entries.values[RunScope::User] = RunEntryData(kExe);
  entries.approval = kDisabled;
  ASSERT_FALSE(StartsWithWindows(entries, kExe));
  EXPECT_EQ(TickStartWithWindows(entries, kExe), StartupChange::Set);
  // The whole value is compared, so the old time must be gone as well as the disabled state.
  EXPECT_EQ(entries.approval, kEnabled);
  EXPECT_TRUE(StartsWithWindows(entries, kExe));

  // Where the approval cannot be written, only a disabled one makes it fail.
  const struct {
    std::optional<std::vector<std::uint8_t>> approval;
    StartupChange outcome;
  } unwritable[] = {
      {kDisabled, StartupChange::SetFailed},
      {kEnabled, StartupChange::Set},
      {std::nullopt, StartupChange::Set},  // Windows 7, or never touched
  };
  for (const auto& c : unwritable) {
    SCOPED_TRACE(c.approval ? testing::PrintToString(*c.approval) : "none");
    FakeRunEntries locked;
    locked.approval = c.approval;
    locked.approvalAnswer = EntryChange::Denied;
    // The Run value itself can be written here and only MarkApproved is denied. With kDisabled
    // left in place Windows would still not start the program, hence SetFailed; with the other two
    // the denied mark changes nothing that matters.
    EXPECT_EQ(TickStartWithWindows(locked, kExe), c.outcome);
  }
}

TEST(StartWithWindows, ACommandLineWindowsWouldNotRunIsNotWritten) {
  // The quotes and " start" add 8 characters to the path.
  const std::wstring longest = L"C:\\" + std::wstring(kMaxRunCommandChars - 8 - 3 - 4, L'a') + L".exe";
  ASSERT_EQ(RunEntryData(longest).size(), kMaxRunCommandChars);
  FakeRunEntries entries;
  EXPECT_EQ(TickStartWithWindows(entries, longest), StartupChange::Set);

  // One letter more makes the command line kMaxRunCommandChars + 1 long, the shortest that must be
  // turned down.
  const std::wstring tooLong = L"C:\\" + std::wstring(kMaxRunCommandChars - 8 - 3 - 4 + 1, L'a') + L".exe";
  FakeRunEntries deep;
  EXPECT_EQ(TickStartWithWindows(deep, tooLong), StartupChange::PathTooLong);
  EXPECT_TRUE(deep.values.empty());
  // The length has to be checked before the first change. This fake would have accepted a mark, so
  // an approval here would show that one was made for an entry that does not exist.
  EXPECT_FALSE(deep.approval);
}

// Each of the four entry rows is run with each of the seven approvals, 28 combinations, and the
// expected answer is worked out from the two rows.
TEST(StartWithWindows, TheBoxIsTickedOnlyForAnEntryOfThisExeTaskManagerLetsRun) {
  const std::wstring ours = RunEntryData(kExe);
  const std::wstring other = L"\"C:\\Other\\other.exe\"";
  const struct {
    const char* what;
    std::optional<std::wstring> user, machine;
  } entries[] = {
      {"none", std::nullopt, std::nullopt},
      {"the user's", ours, std::nullopt},
      {"an older machine-wide one", std::nullopt, ours},
      {"another program's under our name", other, std::nullopt},
  };
  const struct {
    const char* what;
    std::optional<std::vector<std::uint8_t>> approval;
    // Speaks of the user's entry alone. An absent, empty or unknown approval lets it count; only
    // the two disabled states stop it.
    bool userCounts;
  } approvals[] = {
      {"no approval (Windows 7)", std::nullopt, true},
      {"enabled", kEnabled, true},
      {"enabled, 06", kEnabledToo, true},
      {"disabled", kDisabled, false},
      {"disabled, 07", kDisabledToo, false},
      {"unknown state", std::vector<std::uint8_t>{0x63, 0x60}, true},
      {"empty", std::vector<std::uint8_t>{}, true},
  };
  for (const auto& e : entries) {
    for (const auto& a : approvals) {
      SCOPED_TRACE(std::string(e.what) + ", " + a.what);
      FakeRunEntries fake;
      if (e.user) fake.values[RunScope::User] = *e.user;
      if (e.machine) fake.values[RunScope::Machine] = *e.machine;
      fake.approval = a.approval;
      // Comparing an optional with a string is false for nullopt, so a missing entry and another
      // program's entry both come out as not starting.
      const bool userStarts = e.user == ours && a.userCounts;
      // The machine-wide entry has no approval of the user's.
      const bool machineStarts = e.machine == ours;
      EXPECT_EQ(StartsWithWindows(fake, kExe), userStarts || machineStarts);
    }
  }
  // No row above has both entries at once. Here the user's one is disabled, so the answer true can
  // only come from the machine-wide one.
  FakeRunEntries both;
  both.values[RunScope::User] = ours;
  both.values[RunScope::Machine] = ours;
  both.approval = kDisabled;
  EXPECT_TRUE(StartsWithWindows(both, kExe)) << "the machine-wide entry still starts it";
}

// No approval is set in this test, so the entries alone decide. The last row shows that another
// program's entry in the user's scope must not end the search before the machine-wide one is read.
TEST(StartWithWindows, EitherEntryNamingThisExeTicksTheBox) {
  const std::wstring ours = RunEntryData(kExe);
  const std::wstring other = L"\"C:\\Other\\other.exe\"";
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
    if (c.user) entries.values[RunScope::User] = *c.user;
    if (c.machine) entries.values[RunScope::Machine] = *c.machine;
    EXPECT_EQ(StartsWithWindows(entries, kExe), c.starts);
  }
}

TEST(StartWithWindows, UntickingRemovesEveryEntryOfThisExeWhereTheUserMay) {
  const std::wstring ours = RunEntryData(kExe);
  const std::wstring other = L"\"C:\\Other\\other.exe\"";
  const struct {
    const char* what;
    std::optional<std::wstring> user, machine;
    // What Delete answers for that scope; nullopt lets the deletion go through.
    std::optional<EntryChange> userRefuses, machineRefuses;
    // MachineEntryKept wins even when the user's own entry was removed, since the program would
    // still start. With no entry of this exe to delete, the outcome is DeleteFailed.
    StartupChange outcome;
    // A refused entry stays in the fake's map whatever the answer was, so the row that answers
    // Missing also expects userLeft to be true.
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
    FakeRunEntries entries;
    if (c.user) entries.values[RunScope::User] = *c.user;
    if (c.machine) entries.values[RunScope::Machine] = *c.machine;
    if (c.userRefuses) entries.refuse[RunScope::User] = *c.userRefuses;
    if (c.machineRefuses) entries.refuse[RunScope::Machine] = *c.machineRefuses;
    EXPECT_EQ(UntickStartWithWindows(entries, kExe), c.outcome);
    EXPECT_EQ(entries.values.contains(RunScope::User), c.userLeft);
    EXPECT_EQ(entries.values.contains(RunScope::Machine), c.machineLeft);
  }
}

}  // namespace
}  // namespace lorvane
