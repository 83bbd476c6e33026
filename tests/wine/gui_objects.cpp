#include "tests/wine/gui_objects.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace lorvane::testing_support {
namespace {

// Handles are 16-bit indexes into the process's tables; Wine takes an index
// without its upper word as the handle of the object in that slot.
constexpr std::uintptr_t kHandleSlots = 0x10000;
constexpr std::uintptr_t kFirstUserSlot = 0x20;  // USER handles are even, from 0x20

long GdiObjectsByHandle() {
  long count = 0;
  for (std::uintptr_t slot = 0; slot < kHandleSlots; ++slot)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0) ++count;
  return count;
}

// Not declared by the SDK headers: valid for icons and cursors only.
using CursorFrameInfo = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);

long MenusIconsAndCursors() {
  static const auto frameInfo = reinterpret_cast<CursorFrameInfo>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetCursorFrameInfo")));
  long count = 0;
  for (std::uintptr_t slot = kFirstUserSlot; slot < kHandleSlots; slot += 2) {
    if (IsMenu(reinterpret_cast<HMENU>(slot))) ++count;
    DWORD rate = 0, steps = 0;
    if (frameInfo && frameInfo(reinterpret_cast<HCURSOR>(slot), 0, 0, &rate, &steps)) ++count;
  }
  return count;
}

// Wine's own parent of the message-only windows, which it makes and drops
// by itself, is none of the program's.
bool Ours(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return false;
  wchar_t name[16] = {};
  return !(GetClassNameW(window, name, 16) && std::wstring_view(name) == L"Message");
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  return TRUE;
}

long WindowAndChildren(HWND window) {
  long count = 1;
  EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count));
  return count;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
  if (Ours(window)) *reinterpret_cast<long*>(count) += WindowAndChildren(window);
  return TRUE;
}

// The top-level windows, the message-only ones and all their children.
long OurWindows() {
  long count = 0;
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
    if (Ours(window)) count += WindowAndChildren(window);
  return count;
}

}  // namespace

GuiObjects CountGuiObjects() {
  const long gdi = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  if (gdi != 0) return {gdi, static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))};
  return {GdiObjectsByHandle(), OurWindows() + MenusIconsAndCursors()};
}

}  // namespace lorvane::testing_support
