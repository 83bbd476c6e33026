// The window-level routines of the toolkit: properties, style changes,
// subclassing and the procedure of a control's parent.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <mutex>
#include <unordered_map>

#include "toolkit/png_control.h"
#include "toolkit/png_paint.h"

namespace lorvane {

// A missing property reads as 0, the same as a stored 0, so 0 can only mean "not set" to callers.
std::intptr_t GetPropValue(HWND window, const char* name) {
  return reinterpret_cast<std::intptr_t>(GetPropA(window, name));
}

bool SetPropValue(HWND window, const char* name, std::intptr_t value) {
  return SetPropA(window, name, reinterpret_cast<HANDLE>(value)) != FALSE;
}

namespace {

// Bits are removed before others are added, so a bit in both masks ends up set: 0x50 with remove
// 0x10 and add 0x01 becomes 0x41. When nothing changes it returns false and skips the SetWindowPos
// call as well.
bool ModifyLong(HWND window, int index, DWORD remove, DWORD add, UINT extra) {
  const auto old = static_cast<DWORD>(GetWindowLongPtrA(window, index));
  const DWORD updated = (old & ~remove) | add;
  if (updated == old) return false;
  SetWindowLongPtrA(window, index, static_cast<LONG_PTR>(updated));
  // Extra SetWindowPos flags such as SWP_FRAMECHANGED make Windows apply a changed frame style;
  // size, position, z-order and activation stay as they were.
  if (extra != 0)
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | extra);
  return true;
}

// WM_CTLCOLORSCROLLBAR lies inside the numeric range, so it has to be excluded by name.
bool IsColorMessage(UINT message) {
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && message != WM_CTLCOLORSCROLLBAR) ||
         message == WM_CTLCOLORDLG;
}

bool IsEditRedrawNotification(UINT code) { return code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE; }

// The saved procedures, needed at every message a subclassed window gets:
// kept here beside the property, whose read is a server round trip under
// Wine. Windows of any thread may be subclassed, hence the lock.
struct SavedProcs {
  std::mutex lock;
  std::unordered_map<HWND, WNDPROC> byWindow;
};

SavedProcs& Saved() {
  static SavedProcs saved;
  return saved;
}

}  // namespace

bool ModifyStyle(HWND window, DWORD remove, DWORD add, UINT extra) {
  return ModifyLong(window, GWL_STYLE, remove, add, extra);
}

bool ModifyExStyle(HWND window, DWORD remove, DWORD add, UINT extra) {
  return ModifyLong(window, GWL_EXSTYLE, remove, add, extra);
}

// The property marks a window as done. Without that test a second call could save the new
// procedure as its own predecessor, and CallSavedProc would recurse without end.
void SubclassOnce(HWND window, WNDPROC procedure) {
  if (!window || GetPropA(window, kWndProcProp)) return;
  // Known before the first message reaches the new procedure.
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  if (previous) {
    std::lock_guard<std::mutex> hold(Saved().lock);
    Saved().byWindow[window] = previous;
  }
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  if (previous) SetPropValue(window, kWndProcProp, reinterpret_cast<std::intptr_t>(previous));
}

LRESULT CallSavedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC saved = nullptr;
  {
    // The lock covers only the lookup. The saved procedure may send messages that come back here,
    // and a std::mutex cannot be locked twice by one thread.
    std::lock_guard<std::mutex> hold(Saved().lock);
    const auto found = Saved().byWindow.find(window);
    if (found != Saved().byWindow.end()) saved = found->second;
  }
  if (!saved) saved = reinterpret_cast<WNDPROC>(GetPropA(window, kWndProcProp));
  if (!saved) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(saved, window, message, wParam, lParam);
}

// Windows reuses handle values, so a stale entry could give a later window the wrong procedure.
void ForgetSavedProc(HWND window) {
  {
    std::lock_guard<std::mutex> hold(Saved().lock);
    Saved().byWindow.erase(window);
  }
  RemovePropA(window, kWndProcProp);
}

// Serves the parents of skinned controls: it repaints or recolours the child where needed, and
// passes on what it does not answer itself.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam != 0) {
    const NMHDR header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.code == static_cast<UINT>(NM_CUSTOMDRAW) && GetPropValue(header.hwndFrom, kTypeProp) == kTypeImageButton)
      ComposeButton(header.hwndFrom);
  } else if (message == WM_COMMAND) {
    // The handle is null for commands from menus and accelerators.
    auto control = reinterpret_cast<HWND>(lParam);
    if (control && GetPropValue(control, kTypeProp) == kTypeTransparentEdit && IsEditRedrawNotification(HIWORD(wParam)))
      InvalidateRect(control, nullptr, TRUE);
  } else if (IsColorMessage(message)) {
    auto child = reinterpret_cast<HWND>(lParam);
    // Children without a type keep the colours the saved procedure gives them.
    const std::intptr_t type = GetPropValue(child, kTypeProp);
    if (type != 0) {
      auto dc = reinterpret_cast<HDC>(wParam);
      if (type == kTypeTransparentEdit) SetTextColor(dc, static_cast<COLORREF>(GetPropValue(child, kTextColorProp)));
      SetBkMode(dc, TRANSPARENT);
      // The hollow brush leaves the background behind the child unpainted; being a stock object,
      // it needs no deleting.
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
  } else if (message == WM_NCDESTROY) {
    // The saved procedure must get this last message before its entry goes, or CallSavedProc would
    // fall back to DefWindowProcW.
    const LRESULT result = CallSavedProc(window, message, wParam, lParam);
    ForgetSavedProc(window);
    return result;
  }
  return CallSavedProc(window, message, wParam, lParam);
}

}  // namespace lorvane
