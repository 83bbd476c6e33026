// Window classes of the custom controls, registered once per process.
#pragma once
#include <windows.h>

namespace lorvane {

void RegisterControlClasses(HINSTANCE instance);
inline constexpr char kPictureBoxClass[] = "LorvanePictureBox";
inline constexpr char kLabelClass[] = "LorvaneLabel";
inline constexpr char kImageButtonClass[] = "LorvaneImageButton";

}  // namespace lorvane
