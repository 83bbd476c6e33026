// The notices that a sleep or a locked session is over, after which Windows
// may have dropped the program's low-level hooks. A resume comes to every
// top-level window; an unlock only to windows registered for the changes of
// their session.
#pragma once
#include <windows.h>

namespace lorvane {

// A window's registration for WM_WTSSESSION_CHANGE, undone before the
// window goes.
class SessionChangeNotices {
 public:
  explicit SessionChangeNotices(HWND window);
  ~SessionChangeNotices();
  SessionChangeNotices(const SessionChangeNotices&) = delete;
  SessionChangeNotices& operator=(const SessionChangeNotices&) = delete;
  bool registered() const { return window_ != nullptr; }

 private:
  HWND window_;
};

// A resume from sleep (either of its two notices) or an unlocked session.
bool IsWakeNotice(UINT message, WPARAM wParam);

}  // namespace lorvane
