// Window classes of the custom controls, registered once per process.
#pragma once
#include <windows.h>

namespace lorvane {

void RegisterControlClasses(HINSTANCE instance);
// A window of one of the classes above: it keeps its control's pointer in its
// own extra bytes (kControlSlot), which reading costs no server round trip
// under Wine, where a window property does.
bool IsControlClassWindow(HWND window);
inline constexpr int kControlSlot = 0;
inline constexpr wchar_t kPictureBoxClass[] = L"LorvanePictureBox";
inline constexpr wchar_t kLabelClass[] = L"LorvaneLabel";
inline constexpr wchar_t kImageButtonClass[] = L"LorvaneImageButton";

}  // namespace lorvane
