// The designs of the gadget's two windows and of its tray menu.
#pragma once
#include <span>

#include "app/menu_design.h"
#include "toolkit/design.h"

namespace lorvane {

const WindowDesign& MainWindowDesign();
const WindowDesign& TranslateWindowDesign();
std::span<const MenuEntryDesign> TrayMenuDesign();

// The design name of spectrum bar 1 … 23: "频谱1" … "频谱23".
const char* SpectrumBarName(int bar);

}  // namespace lorvane
