// How many GDI and USER objects this process holds, to tell a test that
// leaked one.
#pragma once

namespace lorvane::testing_support {

struct GuiObjects {
  long gdi = 0;
  long user = 0;
};

// GetGuiResources where the system answers it. Wine answers 0, so there the
// objects are counted by their handles: GDI objects through GetObjectType,
// and for USER objects this process's windows, menus, and icons and cursors.
GuiObjects CountGuiObjects();

}  // namespace lorvane::testing_support
