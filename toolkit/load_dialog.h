// The process-wide start-up of the image toolkit: GDI+ and the GUID the image
// loader selects frames with, and the "VelorLoadDialog" window class (a
// top-level window showing a streamed image, with a worker thread of its own,
// draggable by its client area).
#pragma once
#include <windows.h>

namespace lorvane {

// GDI+'s FrameDimensionTime, parsed at start-up; all zero before.
extern GUID frameDimensionTime;

inline constexpr wchar_t kLoadDialogClass[] = L"VelorLoadDialog";
// Properties a window of the class may carry.
inline constexpr char kVelorThreadProp[] = "Velor_Thread";
inline constexpr char kVelorImageProp[] = "Velor_Image";
inline constexpr char kVelorStreamProp[] = "Velor_Stream";
inline constexpr char kVelorHitMoveProp[] = "VelorHitMove";

// How long a window of the class waits for its worker thread to end when it
// is destroyed before it gives up and keeps the image the thread may use.
inline constexpr DWORD kWorkerStopWaitMs = 5000;

// Starts GDI+, fills frameDimensionTime and registers the window class. Runs
// once, on the user-interface thread, before the first window is made.
void InitLoadDialogModule();

LRESULT CALLBACK LoadDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace lorvane
