/*
 * Turns ordinary child windows into image-skinned buttons and handles their tooltips and
 * placement. AttachWindow has to succeed first, because the other window operations act on the
 * handle it stores; MakeImageButton then records the type and image, installs ControlProc and
 * invalidates the area so that the first paint can capture a background. The state lives in window
 * properties rather than in the object, so the window procedures reach it from the handle alone.
 * One tooltip window serves the controls of the whole process.
 */
#include "toolkit/png_control.h"

#include <commctrl.h>

#include "toolkit/image_store.h"
#include "toolkit/png_paint.h"

namespace lorvane {

namespace {

HWND toolTipWindow = nullptr;  // lives as long as the process

constexpr UINT kMaxTipWidth = 1024;

// The parent paints its own background under the control, without erase;
// then the control, whose first paint captures that background.
void InvalidateUnderControl(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  HWND parent = GetParent(window);
  POINT corner{rect.left, rect.top};
  if (parent) {
    // Screen to parent coordinates: a window at (300, 200)-(380, 230) in a parent whose client
    // area starts at (250, 150) gives the corner (50, 50) and the area (50, 50)-(130, 80).
    ScreenToClient(parent, &corner);
    RECT under{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
    InvalidateRect(parent, &under, FALSE);
  }
  InvalidateRect(window, nullptr, FALSE);
}

HWND SharedToolTipWindow() {
  // A failed creation leaves the pointer null, so the next call tries again.
  if (!toolTipWindow) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    toolTipWindow =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (toolTipWindow) SendMessageW(toolTipWindow, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  }
  return toolTipWindow;
}

}  // namespace

HWND ToolTipWindow() { return toolTipWindow; }

bool PngControl::AttachWindow(HWND window) {
  if (!IsWindow(window)) return false;
  HWND parent = GetParent(window);
  // A parent with a type is itself a toolkit control and keeps the procedure it has.
  if (parent && GetPropValue(parent, kTypeProp) == 0) SubclassOnce(parent, ContainerProc);
  ModifyStyle(window, WS_CLIPSIBLINGS, 0);
  ModifyExStyle(window, 0, WS_EX_TRANSPARENT);
  // With WS_CLIPCHILDREN the parent's painting would be cut out where the control lies, leaving no
  // background under it.
  if (parent) ModifyStyle(parent, WS_CLIPCHILDREN, 0);
  window_ = window;
  return true;
}

void PngControl::MakeImageButton(HWND window, Gdiplus::GpImage* normal) {
  if (!AttachWindow(window)) return;
  SetProperty(kTypeProp, kTypeImageButton);
  if (normal) StoreImage(kNormalImageProp, normal);
  ModifyStyle(window_, 0, BS_OWNERDRAW);
  // ControlProc receives messages from here on, so the type, image and style are set before it.
  SubclassOnce(window_, ControlProc);
  InvalidateUnderControl(window_);
}

HWND PngControl::CreateButton(HWND parent, int x, int y, int width, int height, const wchar_t* text) {
  HWND button = CreateWindowExW(WS_EX_TRANSPARENT, L"Button", text, WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                nullptr, nullptr, nullptr);
  // If creation failed, the null handle is turned away by AttachWindow and this object keeps the
  // window it had.
  MakeImageButton(button);
  return button;
}

void PngControl::StoreImage(const char* name, Gdiplus::GpImage* image) {
  // The image it replaces stays with the window until the window goes.
  const bool stored = SetProperty(name, reinterpret_cast<std::intptr_t>(image));
  NoteImageHolder(image, window_, stored);
}

void PngControl::SetImages(const StateImagePointers& images) {
  const std::pair<const char*, const std::optional<Gdiplus::GpImage*>*> slots[] = {
      {kNormalImageProp, &images.normal},
      {kHoverImageProp, &images.hover},
      {kPressedImageProp, &images.pressed},
      {kDisabledImageProp, &images.disabled},
  };
  for (const auto& [name, image] : slots)
    if (image->has_value()) StoreImage(name, **image);
}

void PngControl::SetImagesFromBytes(const StateImageFiles& files) {
  auto load = [](const std::optional<std::span<const std::uint8_t>>& file) -> std::optional<Gdiplus::GpImage*> {
    // An omitted file must stay an empty optional, which SetImages skips; a null pointer would be
    // stored over the present image.
    if (!file) return std::nullopt;
    return KeepToolkitImage(LoadImageFromBytes(*file));
  };
  SetImages({load(files.normal), load(files.hover), load(files.pressed), load(files.disabled)});
}

void PngControl::SetToolTip(const std::wstring& text, bool followMouse) {
  HWND tips = SharedToolTipWindow();
  TOOLINFOW tool{};
  // The size without the structure's last member, which common controls older than version 6
  // accept too.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = window_;
  // The window and this id together identify the tool, so adding it and updating its text must use
  // the same pair.
  tool.uId = 0;
  tool.lpszText = const_cast<wchar_t*>(text.c_str());  // the tooltip keeps its own copy
  if (GetPropValue(window_, kToolTipsProp) == 0) {
    SetProperty(kToolTipsProp, 1);
    tool.uFlags = TTF_SUBCLASS | (followMouse ? 0 : TTF_CENTERTIP);
    GetClientRect(window_, &tool.rect);
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void PngControl::SetBounds(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                           std::optional<int> height, bool noRedraw) {
  RECT rect{};
  GetWindowRect(window_, &rect);
  POINT corner{rect.left, rect.top};
  // SetWindowPos takes a child's position in the parent's client coordinates, while GetWindowRect
  // answers in screen coordinates.
  if (HWND parent = GetParent(window_)) ScreenToClient(parent, &corner);
  UINT flags = SWP_NOZORDER;
  if (noRedraw) flags |= SWP_NOREDRAW;
  // One given coordinate is enough to move: with x = 10 alone, y falls back to the current
  // corner.y, and SWP_NOSIZE keeps the size.
  if (!x && !y) flags |= SWP_NOMOVE;
  if (!width && !height) flags |= SWP_NOSIZE;
  SetWindowPos(window_, nullptr, x.value_or(corner.x), y.value_or(corner.y), width.value_or(rect.right - rect.left),
               height.value_or(rect.bottom - rect.top), flags);
}

}  // namespace lorvane
