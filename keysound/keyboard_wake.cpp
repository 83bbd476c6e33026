/*
 * Registers a window for raw keyboard input for as long as the object lives, and tells key-down
 * reports from the rest.
 */
#include "keysound/keyboard_wake.h"

namespace lorvane {
namespace {

constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kKeyboardUsage = 0x06;

}  // namespace

bool IsKeyDownReport(HRAWINPUT report) {
  RAWINPUT input{};
  UINT size = sizeof(input);
  // A report too large for RAWINPUT, as some other devices send, fails here and counts as no key.
  if (GetRawInputData(report, RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1)) return false;
  return input.header.dwType == RIM_TYPEKEYBOARD && (input.data.keyboard.Flags & RI_KEY_BREAK) == 0;
}

KeyboardWake::KeyboardWake(HWND window) {
  RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_INPUTSINK, window};
  registered_ = RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard)) != FALSE;
}

KeyboardWake::~KeyboardWake() {
  if (!registered_) return;
  // Removal requires a null window handle, or the call fails.
  RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_REMOVE, nullptr};
  RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard));
}

}  // namespace lorvane
