#include "app/wake_notices.h"

#include <wtsapi32.h>

namespace lorvane {

SessionChangeNotices::SessionChangeNotices(HWND window)
    : window_(WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION) ? window : nullptr) {}

SessionChangeNotices::~SessionChangeNotices() {
  if (window_) WTSUnRegisterSessionNotification(window_);
}

bool IsWakeNotice(UINT message, WPARAM wParam) {
  if (message == WM_POWERBROADCAST) return wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND;
  return message == WM_WTSSESSION_CHANGE && wParam == WTS_SESSION_UNLOCK;
}

}  // namespace lorvane
