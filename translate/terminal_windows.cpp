#include "translate/terminal_windows.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lorvane {
namespace {

using By = TerminalWindow::By;

constexpr TerminalWindow kTerminals[] = {
    {By::WindowClass, "ConsoleWindowClass"},             // the Windows console
    {By::WindowClass, "CASCADIA_HOSTING_WINDOW_CLASS"},  // Windows Terminal
    {By::WindowClass, "mintty"},                         // Cygwin, MSYS2, Git Bash
    {By::WindowClass, "PuTTY"},                          //
    {By::WindowClass, "KiTTY"},                          //
    {By::WindowClass, "VirtualConsoleClass"},            // ConEmu, Cmder
    {By::WindowClass, "WineConsoleClass"},               // Wine's console: passes Ctrl+C on as CTRL_C_EVENT
    {By::WindowClass, "TMobaXtermForm"},                 // MobaXterm
    {By::WindowClass, "org.wezfurlong.wezterm"},         // WezTerm
    {By::ProgramName, "windowsterminal.exe"},            //
    {By::ProgramName, "openconsole.exe"},                //
    {By::ProgramName, "xshell.exe"},                     // Xshell
    {By::ProgramName, "securecrt.exe"},                  // SecureCRT
    {By::ProgramName, "tabby.exe"},                      // Tabby (Electron)
    {By::ProgramName, "hyper.exe"},                      // Hyper (Electron)
    {By::ProgramName, "wezterm-gui.exe"},                //
    {By::ProgramName, "alacritty.exe"},                  // Alacritty (winit's generic class)
    {By::ProgramName, "kitty.exe"},                      //
    {By::ProgramName, "putty.exe"},                      //
    {By::ProgramName, "mintty.exe"},                     //
    {By::ProgramName, "cmder.exe"},                      //
    {By::ProgramName, "conemu.exe"},                     //
    {By::ProgramName, "conemu64.exe"},                   //
    {By::ProgramNamePrefix, "mobaxterm"},                // MobaXterm.exe, MobaXterm_Personal_23.2.exe
    {By::ProgramNamePrefix, "kitty_"},                   // kitty_portable.exe
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::span<const TerminalWindow> TerminalWindows() { return kTerminals; }

bool IsTerminalWindow(std::string_view windowClass, std::string_view programName) {
  const std::string program = Lower(programName);
  return std::ranges::any_of(kTerminals, [&](const TerminalWindow& terminal) {
    switch (terminal.by) {
      case By::WindowClass: return windowClass == terminal.name;
      case By::ProgramName: return program == terminal.name;
      case By::ProgramNamePrefix: return program.starts_with(terminal.name);
    }
    return false;
  });
}

}  // namespace lorvane
