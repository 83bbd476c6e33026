// The start-with-Windows entry: a value of the machine-wide Explorer policy
// Run key naming the gadget's exe.
#pragma once
#include <string>

namespace lorvane {

inline constexpr char kRunKeyPath[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run";
inline constexpr char kRunValueName[] = "qelm";

// The command Windows runs at log-on: the exe's full path in double quotes
// (unquoted, a space in the path would let C:\Program.exe run instead),
// then " start".
inline std::wstring RunEntryData(const std::wstring& programDirectory, const std::wstring& exeName) {
  return L"\"" + programDirectory + L"\\" + exeName + L"\" start";
}

}  // namespace lorvane
