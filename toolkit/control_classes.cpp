/*
 * Registers the window classes of the custom controls from a small table. A class that
 * GetClassInfoExW already finds is skipped, so each new Form can call this before it creates its
 * first control.
 */
#include "toolkit/control_classes.h"

#include "toolkit/image_button.h"
#include "toolkit/label.h"
#include "toolkit/picture_box.h"

namespace lorvane {

void RegisterControlClasses(HINSTANCE instance) {
  struct ClassSpec {
    const wchar_t* name;
    WNDPROC proc;
    UINT style;
  };
  // Without CS_DBLCLKS a quick second press arrives as an ordinary WM_LBUTTONDOWN, so image
  // buttons see every press.
  const ClassSpec specs[] = {
      {kPictureBoxClass, PictureBoxProc, CS_DBLCLKS},
      {kLabelClass, LabelProc, 0},
      {kImageButtonClass, ImageButtonProc, 0},
  };
  for (const ClassSpec& spec : specs) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, spec.name, &wc)) continue;
    wc.cbSize = sizeof(wc);
    wc.style = spec.style;
    wc.lpfnWndProc = spec.proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = spec.name;
    RegisterClassExW(&wc);
  }
}

}  // namespace lorvane
