// The organizer's real workers on a desktop folder of the test's own (never
// the user's): wide names, the 8.3 aliases that wildcard search would also
// match, a file held open, the root's name taken by a file, the hidden
// Desktop.ini and the confirmation box.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "organizer/desktop_file_system.h"
#include "toolkit/program_dir.h"
#include "toolkit/win_handles.h"

namespace lorvane {
namespace {

// A fresh folder under %TEMP% standing in for the desktop, removed with
// everything in it at the end.
class TempDesktop {
 public:
  TempDesktop() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"lorvane-desktop-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempDesktop() {
    std::wstring from = path_ + L'\0';  // the list ends with two NULs
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
  }
  const std::wstring& path() const { return path_; }
  // Opened without delete sharing: the file cannot be moved while held.
  UniqueFileHandle HoldOpen(const std::wstring& name) const {
    return UniqueFileHandle(
        CreateFileW((*this / name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  }
  std::wstring operator/(const std::wstring& relative) const { return path_ + L"\\" + relative; }
  void Put(const std::wstring& name) const {
    UniqueFileHandle file(CreateFileW((*this / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), name.data(), static_cast<DWORD>(name.size() * sizeof(wchar_t)), &written, nullptr);
  }

 private:
  std::wstring path_;
};

// The organizer with the real file system on the test's desktop, never asking.
DesktopOrganizer RealOrganizer(const TempDesktop& desktop) {
  return DesktopOrganizer([] { return true; },
                          [&desktop] {
                            return SweepPlace{desktop.path(), ProgramPath()};
                          },
                          [] { return std::make_unique<DesktopFileSystem>(); });
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadAll(const std::wstring& path) {
  UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  std::string bytes(4096, '\0');
  DWORD read = 0;
  ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

TEST(DesktopOrganizerOnWindows, RealWorkersSortAMixedDesktop) {
  TempDesktop desktop;
  for (const wchar_t* name : {L"a.doc", L"a.docx", L"b.xlsx", L"c.pptx", L"d.lnk", L"clip.WMV", L"busy.txt",
                              L"\U0001F600 smile.txt", L"\uD55C\uAD6D.zip", L"tool.dll", L"x.rmvb"})
    desktop.Put(name);
  // Held open without delete sharing: it cannot move, and the worker must still end.
  UniqueFileHandle held = desktop.HoldOpen(L"busy.txt");
  ASSERT_TRUE(held);

  DesktopOrganizer organizer = RealOrganizer(desktop);
  organizer.ConfirmOrganizeDesktop();
  organizer.WaitForWorkers();

  for (const wchar_t* moved :
       {L"桌面整理\\文档文件\\a.doc", L"桌面整理\\视频文件\\clip.WMV", L"桌面整理\\文本文件\\\U0001F600 smile.txt",
        L"桌面整理\\压缩文件\\\uD55C\uAD6D.zip", L"桌面整理\\dll\\tool.dll", L"桌面整理\\视频文件\\x.rmvb"})
    EXPECT_TRUE(Exists(desktop / moved)) << "not moved: " << std::wstring(moved).size();
  for (const wchar_t* stays : {L"a.docx", L"b.xlsx", L"c.pptx", L"d.lnk", L"busy.txt"})
    EXPECT_TRUE(Exists(desktop / stays)) << "moved although it must stay: " << std::wstring(stays).size();

  const std::wstring ini = desktop / L"桌面整理\\Desktop.ini";
  EXPECT_EQ(ReadAll(ini), std::string(DesktopIniBytes()));
  // Hidden alone (Wine reports every file as archived too).
  EXPECT_EQ(GetFileAttributesW(ini.c_str()) & ~FILE_ATTRIBUTE_ARCHIVE, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  const DWORD root = GetFileAttributesW((desktop / L"桌面整理").c_str());
  EXPECT_TRUE(root & FILE_ATTRIBUTE_SYSTEM) << "the shell reads a folder's Desktop.ini only then";

  // A second run rewrites the hidden Desktop.ini and moves what appeared since.
  desktop.Put(L"a.doc");
  organizer.ConfirmOrganizeDesktop();
  organizer.WaitForWorkers();
  EXPECT_TRUE(Exists(desktop / L"桌面整理\\文档文件\\a (2).doc"));
  EXPECT_EQ(ReadAll(ini), std::string(DesktopIniBytes()));
}

// The root's name taken by a file of the user's: the file keeps its bytes and
// attributes, nothing on the desktop moves or disappears, and both workers end.
TEST(DesktopOrganizerOnWindows, RootNameTakenByAFileLeavesTheDesktopAsItWas) {
  TempDesktop desktop;
  const std::vector<std::wstring> names = {L"桌面整理", L"a.doc", L"clip.WMV", L"notes.txt", L"tool.dll", L"x.zip"};
  for (const std::wstring& name : names) desktop.Put(name);
  const std::wstring root = desktop / L"桌面整理";
  const DWORD rootAttributes = GetFileAttributesW(root.c_str());
  ASSERT_FALSE(rootAttributes & FILE_ATTRIBUTE_DIRECTORY);
  UniqueFileHandle held = desktop.HoldOpen(L"notes.txt");
  ASSERT_TRUE(held);

  DesktopOrganizer organizer = RealOrganizer(desktop);
  organizer.ConfirmOrganizeDesktop();
  organizer.WaitForWorkers();

  EXPECT_EQ(GetFileAttributesW(root.c_str()), rootAttributes);
  const std::wstring rootName = L"桌面整理";
  EXPECT_EQ(ReadAll(root), std::string(reinterpret_cast<const char*>(rootName.data()), rootName.size() * 2));
  std::set<std::wstring> found;
  for (const FolderEntry& entry : DesktopFileSystem().List(desktop.path())) found.insert(entry.name);
  EXPECT_EQ(found, std::set<std::wstring>(names.begin(), names.end()));
}

// Answers the confirmation box with No once it shows, noting its text.
TEST(DesktopOrganizerOnWindows, ConfirmationAsksAndNoDoesNothing) {
  TempDesktop desktop;
  desktop.Put(L"a.doc");
  std::string text, title;
  std::atomic<bool> answered{false};
  std::thread answer([&] {
    for (int i = 0; i < 500 && !answered; ++i, Sleep(10)) {
      HWND box = FindWindowA("#32770", "提示信息");
      if (!box) continue;
      char buffer[256] = {};
      GetDlgItemTextA(box, 0xFFFF, buffer, sizeof(buffer));
      text = buffer;
      GetWindowTextA(box, buffer, sizeof(buffer));
      title = buffer;
      answered = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && PostMessageA(box, WM_COMMAND, IDNO, 0);
    }
  });
  auto organizer = MakeDesktopOrganizer(nullptr, desktop.path());
  organizer->ConfirmOrganizeDesktop();
  answer.join();
  organizer->WaitForWorkers();
  EXPECT_TRUE(answered);
  EXPECT_EQ(text, "是否开始整理桌面文件?");
  EXPECT_EQ(title, "提示信息");
  EXPECT_FALSE(Exists(desktop / L"桌面整理"));
  EXPECT_TRUE(Exists(desktop / L"a.doc"));
}

}  // namespace
}  // namespace lorvane
