// Windows where Ctrl+C interrupts the program that runs inside (a console, a
// terminal, an SSH client), so a capture never sends it there. Known by the
// window's class, or, where the class is a generic one (Electron's, a GUI
// toolkit's), by the file name of the program.
#pragma once
#include <span>
#include <string_view>

namespace lorvane {

struct TerminalWindow {
  enum class By { WindowClass, ProgramName, ProgramNamePrefix };
  By by;
  std::string_view name;  // program names in lower case, compared ignoring case
};

std::span<const TerminalWindow> TerminalWindows();

// windowClass as the system names it; programName the file name of the
// window's program ("Tabby.exe"), empty when it could not be read.
bool IsTerminalWindow(std::string_view windowClass, std::string_view programName);

}  // namespace lorvane
