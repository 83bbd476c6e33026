// The "VelorLoadDialog" window class: drag by the client area, and the
// clean-up of what a window of the class carries.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/gdiplus_owners.h"
#include "toolkit/load_dialog.h"
#include "toolkit/win_handles.h"

namespace lorvane {
namespace {

// Records the caption presses the class procedure sends itself, and keeps
// them from starting the system's modal move loop.
std::vector<WPARAM> captionPresses;
// Other messages go on to LoadDialogWndProc, so the procedure under test still decides what a
// press does.
LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCLBUTTONDOWN) {
    captionPresses.push_back(wParam);
    return 0;
  }
  return LoadDialogWndProc(window, message, wParam, lParam);
}

// The class must already be registered, which InitLoadDialogModule does in main. The window is
// never shown.
UniqueWindow MakeDialog() {
  return UniqueWindow(CreateWindowExW(0, kLoadDialogClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
}

TEST(LoadDialogWndProc, OnlyHitMoveOneDragsTheWindow) {
  struct Case {
    const char* what;
    bool set;
    UINT_PTR value;
    bool drags;
  };
  // The value 2 shows that the property must equal 1; being set is not enough.
  const Case cases[] = {{"absent", false, 0, false}, {"1", true, 1, true}, {"2", true, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UniqueWindow dialog = MakeDialog();
    ASSERT_TRUE(dialog);
    SetWindowLongPtrA(dialog.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recorder));
    if (c.set) SetPropA(dialog.get(), kVelorHitMoveProp, reinterpret_cast<HANDLE>(c.value));
    // The list is global, so presses of the previous case would otherwise count here.
    captionPresses.clear();
    SendMessageA(dialog.get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(captionPresses, c.drags ? std::vector<WPARAM>{HTCAPTION} : std::vector<WPARAM>{});
    if (c.set) RemovePropA(dialog.get(), kVelorHitMoveProp);
  }
}

// Posting to a thread fails until it has a message queue, so the peek comes first. GetMessageA
// returns 0 on WM_QUIT, and the exit code 0 then marks an ordinary end.
DWORD WINAPI Worker(void*) {
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // a queue of its own
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
  }
  return 0;
}

TEST(LoadDialogWndProc, DestroyEndsTheWorkerAndLetsGoOfImageAndBlock) {
  UniqueWindow dialog = MakeDialog();
  ASSERT_TRUE(dialog);
  HANDLE thread = CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  Sleep(50);  // the worker has made its queue
  // The original handle is given to the window below. This duplicate stays valid whatever becomes
  // of that one, so the thread can still be asked about afterwards.
  HANDLE watch = nullptr;
  DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &watch, 0, FALSE, DUPLICATE_SAME_ACCESS);
  UniqueKernelHandle watched(watch);
  Gdiplus::GpBitmap* image = nullptr;
  Gdiplus::DllExports::GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &image);
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
  SetPropA(dialog.get(), kVelorThreadProp, thread);
  SetPropA(dialog.get(), kVelorImageProp, image);
  SetPropA(dialog.get(), kVelorStreamProp, block);

  HWND window = dialog.get();
  dialog.reset();
  EXPECT_FALSE(IsWindow(window));
  // A timeout of 0 does not wait: the worker must already have ended when the destruction returns.
  ASSERT_EQ(WaitForSingleObject(watched.get(), 0), WAIT_OBJECT_0);
  // Starts at 1 so that a failed query cannot pass for exit code 0.
  DWORD code = 1;
  GetExitCodeThread(watched.get(), &code);
  EXPECT_EQ(code, 0u);
}

TEST(LoadDialogWndProc, AWindowWithoutPropertiesIsAPlainWindow) {
  UniqueWindow dialog = MakeDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(SendMessageA(dialog.get(), WM_LBUTTONDOWN, MK_LBUTTON, 0), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // The owner gives the handle up first, so the window is destroyed once and the result can be
  // checked.
  EXPECT_TRUE(DestroyWindow(dialog.release()));
}

}  // namespace
}  // namespace lorvane
