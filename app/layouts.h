// The designs of the gadget's two windows and of its tray menu.
#pragma once
#include <span>

#include "app/design.h"

namespace lorvane {

const WindowDesign& MainWindowDesign();
const WindowDesign& TranslateWindowDesign();
std::span<const MenuEntryDesign> TrayMenuDesign();

inline constexpr int kSpectrumBarCount = 23;

}  // namespace lorvane
