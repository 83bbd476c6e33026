#include "keysound/keyboard_wake.h"

namespace lorvane {
namespace {

constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kKeyboardUsage = 0x06;

}  // namespace

KeyboardWake::KeyboardWake(HWND window) {
  RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_INPUTSINK, window};
  registered_ = RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard)) != FALSE;
}

KeyboardWake::~KeyboardWake() {
  if (!registered_) return;
  RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_REMOVE, nullptr};
  RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard));
}

}  // namespace lorvane
