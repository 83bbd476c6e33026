// The notification-area icon of a window.
#pragma once
#include <windows.h>

#include "toolkit/win_handles.h"

namespace lorvane {

class TrayIcon {
 public:
  TrayIcon() = default;
  ~TrayIcon() { Remove(); }
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds the icon resource iconId of owner's module, at the small-icon size
  // of owner's DPI; its mouse events arrive at owner as callbackMessage with
  // the mouse message in lParam.
  bool Add(HWND owner, UINT callbackMessage, int iconId, const char* tip);
  // Shows the icon at the small-icon size of dpi, as after WM_DPICHANGED.
  void ReloadIcon(unsigned dpi);
  // Adds it again: after a failed add, or after the shell's taskbar was
  // re-created; an icon the shell still shows counts as added.
  bool Readd();
  void Remove();
  bool added() const { return added_; }
  HICON icon() const { return icon_.get(); }

 private:
  UniqueIcon icon_;  // what data_.hIcon shows
  int iconId_ = 0;
  NOTIFYICONDATAW data_{};
  bool added_ = false;
};

// The clicks on the icon the gadget answers.
enum class TrayEvent { Other, LeftDoubleClick, RightClick };
TrayEvent TrayEventOf(LPARAM lParam);

}  // namespace lorvane
