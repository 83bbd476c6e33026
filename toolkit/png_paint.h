// How an image button looks: its window procedure follows the mouse, the
// pressed state, the focus and the enabled state, and every face is composed
// off-screen from a cached copy of what lies behind the control plus the
// image of the current draw state.
#pragma once
#include <windows.h>

namespace lorvane {

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stores the state and repaints when it changed (or anyway when forced).
void SetDrawState(HWND window, int state, bool force);
// Keeps what the parent paints under the window (WM_PRINTCLIENT) as the
// control's background; for a parent that does not answer, what dc shows.
void CaptureBackground(HWND window, HDC dc);
// Composes the face and copies it to dc (the window's own DC when null).
// Draws nothing before the first background capture.
void ComposeButton(HWND window, HDC dc = nullptr);

}  // namespace lorvane
