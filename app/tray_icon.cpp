#include "app/tray_icon.h"

#include <shellapi.h>

#include <cwchar>

#include "toolkit/wide_text.h"

namespace lorvane {

bool TrayIcon::Add(HWND owner, UINT callbackMessage, HICON icon, const char* tip) {
  data_ = {};
  data_.cbSize = sizeof(data_);
  data_.hWnd = owner;
  data_.uID = 1;
  data_.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  data_.uCallbackMessage = callbackMessage;
  data_.hIcon = icon;
  std::wcsncpy(data_.szTip, DesignText(tip).c_str(), std::size(data_.szTip) - 1);
  return Readd();
}

bool TrayIcon::Readd() {
  if (!data_.hWnd) return false;
  // A shell that still shows the icon refuses to add it twice; it is there
  // all the same, and the end of the program must still take it away.
  added_ = Shell_NotifyIconW(NIM_ADD, &data_) != FALSE || Shell_NotifyIconW(NIM_MODIFY, &data_) != FALSE;
  return added_;
}

void TrayIcon::Remove() {
  if (!added_) return;
  Shell_NotifyIconW(NIM_DELETE, &data_);
  added_ = false;
}

TrayEvent TrayEventOf(LPARAM lParam) {
  switch (LOWORD(lParam)) {
    case WM_LBUTTONDBLCLK: return TrayEvent::LeftDoubleClick;
    case WM_RBUTTONUP: return TrayEvent::RightClick;
    default: return TrayEvent::Other;
  }
}

}  // namespace lorvane
