// What the desktop organizer does, as data: the folder tree it builds, which
// file kinds go where, the Desktop.ini that gives the root its icon, and how
// names are matched and made free.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace lorvane {

// The two workers, each with its own folders and patterns; their patterns
// are disjoint, so they never compete for a file.
enum class SortWorker { Files, ConfigFiles };

inline constexpr wchar_t kOrganizerRoot[] = L"桌面整理";

struct SortRule {
  const wchar_t* pattern;      // "*.ext"
  const wchar_t* destination;  // relative to the desktop folder
};

// Sub-folders a worker creates below the root, parents first, relative to
// the desktop folder.
std::span<const wchar_t* const> FoldersOf(SortWorker worker);
// A worker's patterns, in the order it works through them.
std::span<const SortRule> RulesOf(SortWorker worker);

// The root's Desktop.ini: 78 bytes, three CRLF-terminated lines.
std::string_view DesktopIniBytes();

// True when the name's extension is the pattern's ("*.doc"): whole and
// ASCII-case-insensitive, so "a.DOC" matches and "a.docx" or "x.rmvb" by
// "*.rm" do not.
bool MatchesPattern(std::wstring_view name, std::wstring_view pattern);

// The k-th candidate when a name is taken: "a.doc" → "a (2).doc" for k = 2.
std::wstring NumberedName(std::wstring_view name, int k);

// Case-insensitive (ASCII letters) comparison of two paths.
bool SamePath(std::wstring_view a, std::wstring_view b);

}  // namespace lorvane
