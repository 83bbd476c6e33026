/*
 * Supplies each worker's folders and patterns from constant tables, and matches and builds names
 * as plain text without touching the disk. A sweep creates what FoldersOf lists, then walks
 * RulesOf, testing file names with MatchesPattern and asking NumberedName for another name when
 * one is taken. Every destination in a worker's rules also stands in that worker's folder list.
 */
#include "organizer/organizer_rules.h"

namespace lorvane {
namespace {

// The picture folder must come before its png, ico and psd sub-folders, because CreateDirectoryW
// makes one level at a time.
constexpr const wchar_t* kFilesFolders[] = {
    L"桌面整理\\图片文件", L"桌面整理\\图片文件\\png", L"桌面整理\\图片文件\\ico", L"桌面整理\\图片文件\\psd",
    L"桌面整理\\文档文件", L"桌面整理\\文本文件",      L"桌面整理\\压缩文件",      L"桌面整理\\应用程序",
    L"桌面整理\\其他文件", L"桌面整理\\视频文件",
};
constexpr const wchar_t* kConfigFolders[] = {L"桌面整理\\配置文件", L"桌面整理\\dll", L"桌面整理\\ini"};

constexpr wchar_t kDocuments[] = L"桌面整理\\文档文件";
constexpr wchar_t kPictures[] = L"桌面整理\\图片文件";
constexpr wchar_t kVideos[] = L"桌面整理\\视频文件";

// A destination added here needs its folder in kFilesFolders too, or the moves fail and the files
// stay on the desktop.
constexpr SortRule kFilesRules[] = {
    {L"*.doc", kDocuments},
    {L"*.xls", kDocuments},
    {L"*.ppt", kDocuments},
    {L"*.txt", L"桌面整理\\文本文件"},
    {L"*.rar", L"桌面整理\\压缩文件"},
    {L"*.zip", L"桌面整理\\压缩文件"},
    {L"*.exe", L"桌面整理\\应用程序"},
    {L"*.jpg", kPictures},
    {L"*.gif", kPictures},
    {L"*.ico", L"桌面整理\\图片文件\\ico"},
    {L"*.png", L"桌面整理\\图片文件\\png"},
    {L"*.psd", L"桌面整理\\图片文件\\psd"},
    {L"*.bak", L"桌面整理\\其他文件"},
    {L"*.flash", kVideos},
    {L"*.rmvb", kVideos},
    {L"*.mp4", kVideos},
    {L"*.3gp", kVideos},
    {L"*.avi", kVideos},
    {L"*.WMV", kVideos},
    {L"*.rm", kVideos},
    {L"*.swf", kVideos},
};
constexpr SortRule kConfigRules[] = {
    {L"*.dll", L"桌面整理\\dll"},
    {L"*.ini", L"桌面整理\\ini"},
};

constexpr char kDesktopIni[] =
    "[.ShellClassInfo]\r\n"
    "IconFile=%SystemRoot%\\system32\\SHELL32.dll\r\n"
    "IconIndex=110\r\n";
// sizeof counts the terminating NUL, which is not part of the file.
static_assert(sizeof(kDesktopIni) - 1 == 78);

// Letters outside A to Z stay as they are, so "É" and "é" compare as different.
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

std::span<const wchar_t* const> FoldersOf(SortWorker worker) {
  if (worker == SortWorker::Files) return kFilesFolders;
  return kConfigFolders;
}

std::span<const SortRule> RulesOf(SortWorker worker) {
  if (worker == SortWorker::Files) return kFilesRules;
  return kConfigRules;
}

std::string_view DesktopIniBytes() { return {kDesktopIni, sizeof(kDesktopIni) - 1}; }

bool MatchesPattern(std::wstring_view name, std::wstring_view pattern) {
  if (pattern.substr(0, 2) != L"*.") return false;
  // The last dot decides: "a.tar.zip" has the extension "zip".
  const std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring_view::npos) return false;
  return EqualIgnoringCase(name.substr(dot + 1), pattern.substr(2));
}

std::wstring NumberedName(std::wstring_view name, int k) {
  std::size_t dot = name.rfind(L'.');
  if (dot == 0 || dot == std::wstring_view::npos) dot = name.size();  // ".profile" has no extension to keep
  std::wstring numbered(name.substr(0, dot));
  numbered += L" (" + std::to_wstring(k) + L")";
  // Only the last extension stays behind the number: "a.tar.gz" with k = 2 gives "a.tar (2).gz".
  // Without an extension this adds nothing, so "notes" gives "notes (2)".
  numbered += name.substr(dot);
  return numbered;
}

bool SamePath(std::wstring_view a, std::wstring_view b) { return EqualIgnoringCase(a, b); }

}  // namespace lorvane
