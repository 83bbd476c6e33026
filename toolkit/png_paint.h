// How an image button looks: its window procedure follows the mouse, the
// pressed state, the focus and the enabled state, and every face is composed
// off-screen from a cached copy of what lies behind the control plus the
// image of the current draw state.
#pragma once
#include <windows.h>

#include <functional>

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
// The parent's paint puts the face back itself where it painted over the
// window, in the same update: paintParent draws the parent's client area
// (into the DC it is given, origin at the parent's corner) as the window's
// background, and the face is composed onto parentDc with the window's
// top-left corner at `at` (parent coordinates). The window itself is not
// repainted: no paint cycle of its own.
void ComposeOnParent(HWND window, HDC parentDc, POINT at, const std::function<void(HDC)>& paintParent);

}  // namespace lorvane
