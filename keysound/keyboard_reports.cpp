#include "keysound/keyboard_reports.h"

namespace lorvane {
namespace {

constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kKeyboardUsage = 0x06;

}  // namespace

KeyboardReports::KeyboardReports(HWND window) {
  RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_INPUTSINK, window};
  registered_ = RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard)) != FALSE;
}

KeyboardReports::~KeyboardReports() {
  if (!registered_) return;
  RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_REMOVE, nullptr};
  RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard));
}

bool KeyboardReports::Record(HRAWINPUT handle, KeyReport& report) {
  RAWINPUT input{};
  UINT size = sizeof(input);
  if (GetRawInputData(handle, RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1)) return false;
  if (input.header.dwType != RIM_TYPEKEYBOARD) return false;
  // Injected keys (SendInput: remapping tools, the tests) come with no
  // device and count as any other.
  const RAWKEYBOARD& key = input.data.keyboard;
  report = KeyReport{.vkey = key.VKey,
                     .makeCode = key.MakeCode,
                     .e0 = (key.Flags & RI_KEY_E0) != 0,
                     .breakCode = (key.Flags & RI_KEY_BREAK) != 0};
  keys_.Record(report, GetTickCount());
  return true;
}

bool MoreReportsQueued() { return (HIWORD(GetQueueStatus(QS_RAWINPUT)) & QS_RAWINPUT) != 0; }

}  // namespace lorvane
