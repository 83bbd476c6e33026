// Has the system report every key event to a window, also while another
// program has the focus (raw input with RIDEV_INPUTSINK), so that a resting
// key poll wakes at the first key. The reports come as posted WM_INPUT
// messages: unlike a low-level hook, nobody's typing waits for this window.
#pragma once
#include <windows.h>

namespace lorvane {

// Whether a WM_INPUT report (its lParam) is a key going down; false for a
// key going up, another device or a report that cannot be read.
bool IsKeyDownReport(HRAWINPUT report);

class KeyboardWake {
 public:
  explicit KeyboardWake(HWND window);
  ~KeyboardWake();
  KeyboardWake(const KeyboardWake&) = delete;
  KeyboardWake& operator=(const KeyboardWake&) = delete;

  // False when the system refused: the poll then must not rest.
  bool Registered() const { return registered_; }

 private:
  bool registered_ = false;
};

}  // namespace lorvane
