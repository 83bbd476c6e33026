#include "toolkit/load_dialog.h"

// after windows.h, which they need
#include <gdiplus.h>
#include <objbase.h>

#include "toolkit/gdiplus_session.h"

namespace lorvane {

GUID frameDimensionTime{};

namespace {

constexpr wchar_t kFrameDimensionTimeText[] = L"{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";

void ParseFrameDimensionTime() {
  frameDimensionTime = GUID{};
  CLSIDFromString(kFrameDimensionTimeText, &frameDimensionTime);
}

void RegisterLoadDialogClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = LoadDialogWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kLoadDialogClass;
  RegisterClassExW(&wc);
}

// Asks the worker thread to end and waits for it; true once it has ended.
// Killing it from outside could leave a lock it holds taken for good.
bool StopWorker(HANDLE thread) {
  const DWORD id = GetThreadId(thread);
  if (id != 0) PostThreadMessageA(id, WM_QUIT, 0, 0);
  const bool ended = WaitForSingleObject(thread, kWorkerStopWaitMs) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return ended;
}

void ReleaseLoadDialog(HWND window) {
  bool workerGone = true;
  if (auto thread = static_cast<HANDLE>(RemovePropA(window, kVelorThreadProp))) workerGone = StopWorker(thread);
  auto image = static_cast<Gdiplus::GpImage*>(RemovePropA(window, kVelorImageProp));
  auto block = static_cast<HGLOBAL>(RemovePropA(window, kVelorStreamProp));
  // A worker still running may be drawing the image: it then stays.
  if (!workerGone) return;
  if (image) Gdiplus::DllExports::GdipDisposeImage(image);
  if (block) GlobalFree(block);
}

}  // namespace

void InitLoadDialogModule() {
  StartGdiplus();
  ParseFrameDimensionTime();
  RegisterLoadDialogClass();
}

LRESULT CALLBACK LoadDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: ReleaseLoadDialog(window); break;
    case WM_LBUTTONDOWN: {
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      if (reinterpret_cast<UINT_PTR>(GetPropA(window, kVelorHitMoveProp)) == 1) {
        ReleaseCapture();
        SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
      return result;
    }
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace lorvane
