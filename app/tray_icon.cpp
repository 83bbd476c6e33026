#include "app/tray_icon.h"

#include <shellapi.h>

#include <cwchar>
#include <utility>

#include "toolkit/wide_text.h"
#include "toolkit/window_dpi.h"

namespace lorvane {

namespace {

// Not LR_SHARED: a shared icon keeps the size it was first loaded at.
UniqueIcon LoadIconAt(HWND owner, int iconId, unsigned dpi) {
  const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  const int size = SmallIconSize(dpi);
  return UniqueIcon(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, 0)));
}

}  // namespace

bool TrayIcon::Add(HWND owner, UINT callbackMessage, int iconId, const char* tip) {
  iconId_ = iconId;
  icon_ = LoadIconAt(owner, iconId, WindowDpi(owner));
  data_ = {};
  data_.cbSize = sizeof(data_);
  data_.hWnd = owner;
  data_.uID = 1;
  data_.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  data_.uCallbackMessage = callbackMessage;
  data_.hIcon = icon_.get();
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

void TrayIcon::ReloadIcon(unsigned dpi) {
  if (!data_.hWnd) return;
  UniqueIcon icon = LoadIconAt(data_.hWnd, iconId_, dpi);
  if (!icon) return;
  data_.hIcon = icon.get();
  if (added_) {
    NOTIFYICONDATAW change = data_;
    change.uFlags = NIF_ICON;
    Shell_NotifyIconW(NIM_MODIFY, &change);
  }
  // The shell has its own copy by now; the old image can go.
  icon_ = std::move(icon);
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
