// The notification-area icon of a window.
#pragma once
#include <windows.h>

namespace lorvane {

class TrayIcon {
 public:
  TrayIcon() = default;
  ~TrayIcon() { Remove(); }
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds the icon; its mouse events arrive at owner as callbackMessage with
  // the mouse message in lParam.
  bool Add(HWND owner, UINT callbackMessage, HICON icon, const char* tip);
  // Adds it again: after a failed add, or after the shell's taskbar was
  // re-created; an icon the shell still shows counts as added.
  bool Readd();
  void Remove();
  bool added() const { return added_; }

 private:
  NOTIFYICONDATAW data_{};
  bool added_ = false;
};

// The clicks on the icon the gadget answers.
enum class TrayEvent { Other, LeftDoubleClick, RightClick };
TrayEvent TrayEventOf(LPARAM lParam);

}  // namespace lorvane
