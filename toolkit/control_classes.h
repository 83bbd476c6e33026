// Window classes of the custom controls, registered once per process.
#pragma once
#include <windows.h>

namespace lorvane {

void RegisterControlClasses(HINSTANCE instance);
inline constexpr wchar_t kPictureBoxClass[] = L"LorvanePictureBox";
inline constexpr wchar_t kLabelClass[] = L"LorvaneLabel";
inline constexpr wchar_t kImageButtonClass[] = L"LorvaneImageButton";

}  // namespace lorvane
