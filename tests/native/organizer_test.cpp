/*
 * Runs the desktop sweep and its naming rules against a desktop held in memory, then checks where
 * each file ended up. MemoryDesktop answers the file system calls from sets and maps keyed by full
 * path, and counts listings, moves and shell notifications. Most sweep tests put files on it, call
 * SortBoth to run the two workers in turn on the test's thread, and inspect the maps afterwards.
 * The last test instead goes through DesktopOrganizer, where a mutex serialises the workers' calls
 * and the results may be read only after WaitForWorkers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "organizer/desktop_organizer.h"
#include "organizer/desktop_sweep.h"
#include "organizer/organizer_rules.h"

namespace lorvane {
namespace {

const std::wstring kDesktop = L"C:\\Users\\u\\Desktop";
// Built from kDesktop, so it has to stay below it: strings at this scope are initialised in the
// order they are defined.
const std::wstring kRoot = kDesktop + L"\\桌面整理";

// A desktop in memory: folders, files (content and hidden flag), files that
// refuse to move, and a log of what the shell was told.
class MemoryDesktop final : public OrganizerFileSystem {
 public:
  struct File {
    std::string bytes;
    bool hidden = false;
  };

  MemoryDesktop() { folders.insert(kDesktop); }
  // Writes straight into the map without the checks Move makes; putting a name again replaces the
  // earlier file.
  void Put(const std::wstring& name, std::string bytes = "x", bool hidden = false) {
    files[kDesktop + L"\\" + name] = {std::move(bytes), hidden};
  }

  // With an absent parent the call silently does nothing, so a child folder requested too early is
  // lacking in the final set. Repeating a call is harmless, because a set keeps one copy.
  void CreateFolder(const std::wstring& path) override {
    const std::wstring parent = path.substr(0, path.rfind(L'\\'));
    if (folders.count(parent)) folders.insert(path);  // one level at a time, like CreateDirectory
  }
  void WriteHiddenFile(const std::wstring& path, std::string_view bytes) override {
    files[path] = {std::string(bytes), true};
  }
  void MarkSystemFolder(const std::wstring& path) override { systemFolders.insert(path); }
  // Lists direct children only: the path must begin with the folder and a backslash, and hold no
  // further backslash. For the desktop, a.doc is listed but 桌面整理\stray.doc is not. Files come
  // first, then folders, each in path order.
  std::vector<FolderEntry> List(const std::wstring& folder) override {
    ++listings;
    std::vector<FolderEntry> entries;
    for (const auto& [path, file] : files)
      if (path.rfind(folder + L"\\", 0) == 0 && path.find(L'\\', folder.size() + 1) == std::wstring::npos)
        entries.push_back({path.substr(folder.size() + 1), false, file.hidden});
    for (const std::wstring& path : folders)
      if (path.rfind(folder + L"\\", 0) == 0 && path.find(L'\\', folder.size() + 1) == std::wstring::npos)
        entries.push_back({path.substr(folder.size() + 1), true, false});
    return entries;
  }
  // Failure is decided before a name clash, so a locked file reports Failed even if its target
  // name is taken. Neither outcome changes the maps. Moving a file onto its own path gives
  // NameTaken, so the erase below cannot remove the file just written.
  MoveOutcome Move(const std::wstring& from, const std::wstring& to) override {
    ++moveCalls;
    if (locked.count(from) || !files.count(from) || !folders.count(to.substr(0, to.rfind(L'\\'))))
      return MoveOutcome::Failed;
    if (files.count(to)) return MoveOutcome::NameTaken;
    files[to] = files[from];
    files.erase(from);
    return MoveOutcome::Moved;
  }
  void NotifyShell() override { ++notifications; }

  bool Has(const std::wstring& relative) const { return files.count(kDesktop + L"\\" + relative) != 0; }

  std::set<std::wstring> folders, systemFolders, locked;
  std::map<std::wstring, File> files;
  int notifications = 0, listings = 0, moveCalls = 0;
};

// Runs the workers one after the other, which keeps listing and move counts repeatable without any
// locking.
void SortBoth(MemoryDesktop& desktop, std::wstring ownProgram = L"") {
  const SweepPlace place{kDesktop, std::move(ownProgram)};
  SortDesktop(SortWorker::Files, desktop, place);
  SortDesktop(SortWorker::ConfigFiles, desktop, place);
}

TEST(OrganizerRules, PatternsMatchWholeExtensionsInAnyCase) {
  struct Case {
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
  };
  // The misses cover a pattern that is only the start of the extension (.docx against *.doc), a
  // name without a dot, and an inner extension followed by another (a.doc.txt).
  const Case cases[] = {
      {L"a.doc", L"*.doc", true},   {L"b.XLS", L"*.xls", true},      {L"clip.wmv", L"*.WMV", true},
      {L"a.docx", L"*.doc", false}, {L"x.rmvb", L"*.rm", false},     {L"x.rmvb", L"*.rmvb", true},
      {L"doc", L"*.doc", false},    {L"a.doc.txt", L"*.doc", false}, {L"报告.DOC", L"*.doc", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(OrganizerRules, NumberedNamesKeepTheExtension) {
  EXPECT_EQ(NumberedName(L"a.doc", 2), L"a (2).doc");
  EXPECT_EQ(NumberedName(L"archive.tar.zip", 3), L"archive.tar (3).zip");
  // A leading dot does not begin an extension, so the number goes at the end instead of before the
  // dot.
  EXPECT_EQ(NumberedName(L".profile", 2), L".profile (2)");
}

TEST(OrganizerRules, DesktopIniIsTheSeventyEightBytes) {
  EXPECT_EQ(DesktopIniBytes(),
            "[.ShellClassInfo]\r\nIconFile=%SystemRoot%\\system32\\SHELL32.dll\r\nIconIndex=110\r\n");
  // With CR LF counted, the three lines take 19 + 44 + 15 = 78 bytes; no terminating zero is
  // included.
  EXPECT_EQ(DesktopIniBytes().size(), 78u);
}

TEST(DesktopSweep, EmptyDesktopGetsTheTreeAndTheShellIsStillTold) {
  MemoryDesktop desktop;
  SortBoth(desktop);
  // The whole set is compared, so an extra folder fails the test just as an absent one does.
  const std::set<std::wstring> expected = {
      kDesktop,
      kRoot,
      kRoot + L"\\图片文件",
      kRoot + L"\\图片文件\\png",
      kRoot + L"\\图片文件\\ico",
      kRoot + L"\\图片文件\\psd",
      kRoot + L"\\文档文件",
      kRoot + L"\\文本文件",
      kRoot + L"\\压缩文件",
      kRoot + L"\\应用程序",
      kRoot + L"\\其他文件",
      kRoot + L"\\视频文件",
      kRoot + L"\\配置文件",
      kRoot + L"\\dll",
      kRoot + L"\\ini",
  };
  EXPECT_EQ(desktop.folders, expected);
  const auto& ini = desktop.files.at(kRoot + L"\\Desktop.ini");
  EXPECT_EQ(ini.bytes, std::string(DesktopIniBytes()));
  EXPECT_TRUE(ini.hidden);
  EXPECT_EQ(desktop.systemFolders, std::set<std::wstring>{kRoot});
  EXPECT_EQ(desktop.notifications, 1) << "only the files worker tells the shell";
  EXPECT_EQ(desktop.moveCalls, 0);
}

TEST(DesktopSweep, FilesGoToTheirKindsFoldersAndOthersStay) {
  MemoryDesktop desktop;
  for (const wchar_t* name : {L"a.doc", L"b.XLS", L"c.wmv", L"d.lnk", L"x.rmvb", L"p.png", L"m.dll", L"报告.txt"})
    desktop.Put(name);
  SortBoth(desktop);
  for (const wchar_t* moved : {L"桌面整理\\文档文件\\a.doc", L"桌面整理\\文档文件\\b.XLS", L"桌面整理\\视频文件\\c.wmv",
                               L"桌面整理\\视频文件\\x.rmvb", L"桌面整理\\图片文件\\png\\p.png",
                               L"桌面整理\\dll\\m.dll", L"桌面整理\\文本文件\\报告.txt", L"d.lnk"})
    EXPECT_TRUE(desktop.Has(moved)) << moved;
  // A move that left its source behind would raise this count, and one that overwrote another file
  // would lower it.
  EXPECT_EQ(desktop.files.size(), 9u) << "8 files and the Desktop.ini, nothing lost or copied";
}

TEST(DesktopSweep, NameClashKeepsBothFiles) {
  MemoryDesktop desktop;
  desktop.Put(L"a.doc", "new");
  SortBoth(desktop);
  desktop.Put(L"a.doc", "newer");
  // A space sorts before a dot, so this file is listed ahead of a.doc and takes the free name a
  // (2).doc. The newer a.doc then finds both a.doc and a (2).doc taken and becomes a (3).doc.
  desktop.Put(L"a (2).doc", "clash");  // on the desktop, also a .doc: moved as itself
  SortBoth(desktop);
  EXPECT_EQ(desktop.files.at(kRoot + L"\\文档文件\\a.doc").bytes, "new");
  EXPECT_EQ(desktop.files.at(kRoot + L"\\文档文件\\a (2).doc").bytes, "clash");
  EXPECT_EQ(desktop.files.at(kRoot + L"\\文档文件\\a (3).doc").bytes, "newer");
}

TEST(DesktopSweep, WhatCannotMoveStaysAndTheWorkerFinishes) {
  MemoryDesktop desktop;
  desktop.Put(L"busy.doc");
  desktop.Put(L"free.doc");
  // busy.doc is listed before free.doc, so the worker meets the failure first and must carry on to
  // move the second file.
  desktop.locked.insert(kDesktop + L"\\busy.doc");
  SortBoth(desktop);
  EXPECT_TRUE(desktop.Has(L"busy.doc"));
  EXPECT_TRUE(desktop.Has(L"桌面整理\\文档文件\\free.doc"));
  EXPECT_EQ(desktop.notifications, 1);
}

TEST(DesktopSweep, TheShellsHiddenFilesAndTheProgramItselfStay) {
  MemoryDesktop desktop;
  desktop.Put(L"desktop.ini", "[.ShellClassInfo]", /*hidden=*/true);
  desktop.Put(L"Lorvane.exe");
  desktop.Put(L"setup.exe");
  // The own program's path differs from the file on the desktop in case only, so the comparison
  // has to ignore case. setup.exe shows that other programs are still moved.
  SortBoth(desktop, kDesktop + L"\\LORVANE.EXE");
  EXPECT_TRUE(desktop.Has(L"desktop.ini"));
  EXPECT_TRUE(desktop.Has(L"Lorvane.exe"));
  EXPECT_TRUE(desktop.Has(L"桌面整理\\应用程序\\setup.exe"));
}

TEST(DesktopSweep, FilesInsideTheTreeAreNeverTouched) {
  MemoryDesktop desktop;
  SortBoth(desktop);
  // A .txt in the documents folder is misfiled by the sweep's own rules, yet it must stay: only
  // files directly on the desktop are candidates.
  desktop.files[kRoot + L"\\文档文件\\old.txt"] = {"kept", false};
  desktop.files[kRoot + L"\\stray.doc"] = {"kept", false};
  SortBoth(desktop);
  EXPECT_TRUE(desktop.Has(L"桌面整理\\文档文件\\old.txt"));
  EXPECT_TRUE(desktop.Has(L"桌面整理\\stray.doc"));
}

TEST(DesktopSweep, ReadsTheDesktopOncePerPatternNotOncePerFile) {
  MemoryDesktop desktop;
  for (int i = 0; i < 200; ++i) desktop.Put(L"f" + std::to_wstring(i) + L".txt");
  SortBoth(desktop);
  // The total for both workers together. It must not grow with the number of files; a fresh
  // listing after each move would add 200.
  EXPECT_EQ(desktop.listings, 23);
  EXPECT_EQ(desktop.moveCalls, 200);
}

TEST(DesktopOrganizer, OnlyYesStartsTheWorkers) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    MemoryDesktop shared;
    // Both workers share the one memory desktop, one call at a time.
    std::mutex calls;
    // Each worker owns its wrapper, but all wrappers refer to one desktop and one mutex. The lock
    // covers a single call, so the other worker may act between a List and the Move that follows.
    // List returns its own vector, which stays valid after the lock is released.
    struct Shared final : OrganizerFileSystem {
      Shared(MemoryDesktop& d, std::mutex& m) : desktop(d), calls(m) {}
      MemoryDesktop& desktop;
      std::mutex& calls;
      void CreateFolder(const std::wstring& p) override {
        std::lock_guard l(calls);
        desktop.CreateFolder(p);
      }
      void WriteHiddenFile(const std::wstring& p, std::string_view b) override {
        std::lock_guard l(calls);
        desktop.WriteHiddenFile(p, b);
      }
      void MarkSystemFolder(const std::wstring& p) override {
        std::lock_guard l(calls);
        desktop.MarkSystemFolder(p);
      }
      std::vector<FolderEntry> List(const std::wstring& f) override {
        std::lock_guard l(calls);
        return desktop.List(f);
      }
      MoveOutcome Move(const std::wstring& a, const std::wstring& b) override {
        std::lock_guard l(calls);
        return desktop.Move(a, b);
      }
      void NotifyShell() override {
        std::lock_guard l(calls);
        desktop.NotifyShell();
      }
    };
    shared.Put(L"a.doc");
    shared.Put(L"b.ini");
    // Declared after shared and calls, which its callbacks reach by reference, so it is destroyed
    // before them.
    DesktopOrganizer organizer(
        [yes] { return yes; },
        [] {
          return SweepPlace{kDesktop, L""};
        },
        [&]() -> std::unique_ptr<OrganizerFileSystem> { return std::make_unique<Shared>(shared, calls); });
    organizer.ConfirmOrganizeDesktop();
    // The checks below read shared without the mutex, so the workers must have finished. After a
    // no, there is nothing to wait for and the call must still return.
    organizer.WaitForWorkers();
    // A no leaves just the desktop itself; a yes gives the desktop, the root and its 13
    // subfolders.
    EXPECT_EQ(shared.folders.size(), yes ? 15u : 1u);
    EXPECT_EQ(shared.Has(L"桌面整理\\文档文件\\a.doc"), yes);
    EXPECT_EQ(shared.Has(L"桌面整理\\ini\\b.ini"), yes);
  }
}

}  // namespace
}  // namespace lorvane
