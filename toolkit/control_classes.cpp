#include "toolkit/control_classes.h"

#include <iterator>

#include "toolkit/image_button.h"
#include "toolkit/label.h"
#include "toolkit/picture_box.h"

namespace lorvane {

namespace {
// The atoms of the classes registered with room for the control's pointer.
ATOM controlAtoms[3] = {};
}  // namespace

void RegisterControlClasses(HINSTANCE instance) {
  struct ClassSpec {
    const wchar_t* name;
    WNDPROC proc;
    UINT style;
  };
  const ClassSpec specs[] = {
      {kPictureBoxClass, PictureBoxProc, CS_DBLCLKS},
      {kLabelClass, LabelProc, 0},
      {kImageButtonClass, ImageButtonProc, 0},
  };
  static_assert(std::size(specs) == std::size(controlAtoms));
  for (std::size_t i = 0; i < std::size(specs); ++i) {
    const ClassSpec& spec = specs[i];
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (const auto atom = static_cast<ATOM>(GetClassInfoExW(instance, spec.name, &wc))) {
      if (wc.cbWndExtra >= static_cast<int>(sizeof(LONG_PTR))) controlAtoms[i] = atom;
      continue;
    }
    wc.style = spec.style;
    wc.lpfnWndProc = spec.proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = spec.name;
    controlAtoms[i] = RegisterClassExW(&wc);
  }
}

bool IsControlClassWindow(HWND window) {
  const auto atom = static_cast<ATOM>(GetClassLongPtrW(window, GCW_ATOM));
  if (!atom) return false;
  for (ATOM ours : controlAtoms)
    if (ours == atom) return true;
  return false;
}

}  // namespace lorvane
