// How our service starts from its folder: as it is while CreateProcessW takes
// it, else by the folder's short form, else by the program's \\?\ form with
// a current folder of the system's; never by a form Windows cannot resolve.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "translate/service_launch.h"

namespace lorvane {
namespace {

constexpr wchar_t kProgram[] = L"lorvane-translate.exe";
constexpr wchar_t kSystem[] = L"C:\\Windows\\System32";
const std::wstring kShort = L"C:\\LORVAN~1\\DEEPFO~1";

// C:\ followed by a folder name long enough that the folder has chars characters.
std::wstring FolderOf(std::size_t chars, const std::wstring& start = L"C:\\") {
  return start + std::wstring(chars - start.size(), L'd');
}

TEST(ServiceLaunch, TheFolderAsItIsWhileTheProgramPathFits) {
  const std::size_t widest = kMaxProgramChars - 1 - std::wstring(kProgram).size();
  const std::wstring folder = FolderOf(widest);
  const auto plain = ServiceLaunchFor(folder, kShort, kSystem, kProgram);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->program, folder + L"\\" + kProgram);
  EXPECT_EQ(plain->program.size(), kMaxProgramChars);
  EXPECT_EQ(plain->folder, folder);
  EXPECT_FALSE(plain->deep);

  const auto deeper = ServiceLaunchFor(FolderOf(widest + 1), kShort, kSystem, kProgram);
  ASSERT_TRUE(deeper);
  EXPECT_EQ(deeper->program, kShort + L"\\" + kProgram);
  EXPECT_EQ(deeper->folder, kShort);
  EXPECT_TRUE(deeper->deep);
}

TEST(ServiceLaunch, PastTheLimitsTheShortFormOrTheLongFormWithTheSystemsFolder) {
  const std::wstring deep = FolderOf(300);
  const struct {
    const char* what;
    std::wstring folder, shortFolder, fallback;
    std::optional<std::wstring> program, current;
  } cases[] = {
      {"a short form that fits", deep, kShort, kSystem, kShort + L"\\" + kProgram, kShort},
      {"no short form (8.3 names off)", deep, L"", kSystem, L"\\\\?\\" + deep + L"\\" + kProgram, kSystem},
      {"a short form still too long", deep, FolderOf(280), kSystem, L"\\\\?\\" + deep + L"\\" + kProgram, kSystem},
      {"a share", FolderOf(300, L"\\\\server\\share\\"), L"", kSystem,
       L"\\\\?\\UNC\\server\\share\\" + std::wstring(300 - 15, L'd') + L"\\" + kProgram, kSystem},
      {"a folder whose name starts with a dot", deep + L"\\.config", L"", kSystem,
       L"\\\\?\\" + deep + L"\\.config\\" + kProgram, kSystem},
      {"a relative folder", std::wstring(300, L'd'), L"", kSystem, std::nullopt, std::nullopt},
      {"a .. part", deep + L"\\..\\x", L"", kSystem, std::nullopt, std::nullopt},
      {"a device path", FolderOf(300, L"\\\\.\\pipe\\"), L"", kSystem, std::nullopt, std::nullopt},
      {"no system folder", deep, L"", L"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto launch = ServiceLaunchFor(c.folder, c.shortFolder, c.fallback, kProgram);
    ASSERT_EQ(launch.has_value(), c.program.has_value());
    if (!launch) continue;
    EXPECT_EQ(launch->program, *c.program);
    EXPECT_EQ(launch->folder, *c.current);
    EXPECT_TRUE(launch->deep);
  }
}

}  // namespace
}  // namespace lorvane
