/*
 * Answers the capture's questions about the desktop with direct Win32 calls and types Ctrl+C for
 * it; it keeps no state, so an answer holds only for the moment of the call.
 */
#include "translate/win_capture_system.h"

#include <windows.h>

namespace lorvane {

namespace {

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

void WinCaptureSystem::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

std::string WinCaptureSystem::ForegroundWindowClass() {
  // Stays empty when no window is in front or its class can't be read.
  char name[256] = "";
  if (HWND front = GetForegroundWindow()) GetClassNameA(front, name, sizeof(name));
  return name;
}

bool WinCaptureSystem::ShortcutModifierDown() {
  // The high bit means the key is down now. Any of these held would turn the sent Ctrl+C into
  // another shortcut.
  for (int vk : {VK_SHIFT, VK_MENU, VK_LWIN, VK_RWIN})
    if (GetAsyncKeyState(vk) & 0x8000) return true;
  return false;
}

void WinCaptureSystem::SendCopyKeys() {
  // Sent as one batch, so that no other input falls between the four events; Control is released
  // last, after C.
  INPUT keys[] = {KeyInput(VK_CONTROL, false), KeyInput('C', false), KeyInput('C', true), KeyInput(VK_CONTROL, true)};
  SendInput(static_cast<UINT>(std::size(keys)), keys, sizeof(INPUT));
}

std::int64_t WinCaptureSystem::NowMs() { return static_cast<std::int64_t>(GetTickCount64()); }

bool WinCaptureSystem::ForegroundOwnsClipboard() {
  HWND owner = GetClipboardOwner();
  HWND front = GetForegroundWindow();
  if (!owner || !front) return false;
  // A failed lookup leaves 0, and the test below keeps two failures from passing as the same
  // process.
  DWORD ownerProcess = 0, frontProcess = 0;
  GetWindowThreadProcessId(owner, &ownerProcess);
  GetWindowThreadProcessId(front, &frontProcess);
  // A copy made by our own windows (the result box's double-click) is the
  // user's, never the late copy of the window the Ctrl+C went to.
  return ownerProcess != 0 && ownerProcess == frontProcess && ownerProcess != GetCurrentProcessId();
}

}  // namespace lorvane
