#include "translate/win_capture_system.h"

#include <windows.h>

#include "toolkit/wide_text.h"
#include "toolkit/win_handles.h"
#include "translate/win_integrity.h"

namespace lorvane {

namespace {

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  // Tells the keyboard hook that these keys are ours, not the user's.
  input.ki.dwExtraInfo = kCaptureKeysTag;
  return input;
}

// The file name of the program of this window ("Tabby.exe"), empty when it
// cannot be read (an elevated program's, from an ordinary one).
std::string ProgramFileName(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  const UniqueKernelHandle opened(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  if (!opened) return {};
  std::wstring path(32768, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(opened.get(), 0, path.data(), &length)) return {};
  path.resize(length);
  return ToUtf8(std::wstring_view(path).substr(path.find_last_of(L"\\/") + 1));
}

}  // namespace

void WinCaptureSystem::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

CaptureSystem::Program WinCaptureSystem::ForegroundProgram() {
  HWND front = GetForegroundWindow();
  if (!front) return {};
  char name[256] = "";
  GetClassNameA(front, name, sizeof(name));
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  return {name, ProgramFileName(front), RunsAboveUs(IntegrityOfProcess(process), ownIntegrity_)};
}

UserInput WinCaptureSystem::LastUserInput() { return userInput_ ? userInput_->Last() : UserInput{}; }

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
