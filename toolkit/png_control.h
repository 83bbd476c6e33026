// Image-skinned controls made from ordinary child windows: a window is
// subclassed, marked with window properties and from then on painted from
// GDI+ images those properties hold (see png_paint.h). PngControl is the
// handle-sized object that prepares such a window and forwards the common
// window operations to it.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <gdiplus.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lorvane {

// The per-window state of the toolkit, kept as window properties.
inline constexpr char kTypeProp[] = "PngControl_Type";
inline constexpr char kWndProcProp[] = "PngControl_WndProc";
inline constexpr char kNormalImageProp[] = "PngControl_NormalImage";
inline constexpr char kHoverImageProp[] = "PngControl_OverlImage";
inline constexpr char kPressedImageProp[] = "PngControl_DownImage";
inline constexpr char kDisabledImageProp[] = "PngControl_DisableImage";
inline constexpr char kBackTypeProp[] = "PngControl_BackType";
inline constexpr char kCacheBitmapProp[] = "PngControl_CacheBitmap";
inline constexpr char kDrawStateProp[] = "Velor_DrawState";
inline constexpr char kFocusProp[] = "PngControl_IsFoucs";
inline constexpr char kTextColorProp[] = "PngControl_TextColor";
inline constexpr char kToolTipsProp[] = "Velor_ToolTips";
inline constexpr char kImageDpiProp[] = "Lorvane_ImageDpi";  // the DPI own-size images show at; 0 = 96

// Values of the type property.
inline constexpr std::intptr_t kTypeImageButton = 3;
inline constexpr std::intptr_t kTypeTransparentEdit = 4;

// A property's value, pointer-sized; 0 when absent.
std::intptr_t GetPropValue(HWND window, const char* name);
bool SetPropValue(HWND window, const char* name, std::intptr_t value);

// (old style AND NOT remove) OR add; false, with nothing written, when that is
// the old style. A non-zero extra adds SetWindowPos flags for a frame change.
bool ModifyStyle(HWND window, DWORD remove, DWORD add, UINT extra = 0);
bool ModifyExStyle(HWND window, DWORD remove, DWORD add, UINT extra = 0);
// Installs procedure unless the toolkit already subclassed the window.
void SubclassOnce(HWND window, WNDPROC procedure);
// The procedure the window had before the toolkit subclassed it.
LRESULT CallSavedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The window is going: its saved procedure is forgotten.
void ForgetSavedProc(HWND window);
// The procedure of every toolkit control's parent.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One image file per state; an omitted one leaves its image as it is.
struct StateImageFiles {
  std::optional<std::span<const std::uint8_t>> normal, hover, pressed, disabled;
};
// One image per state; an omitted one leaves its image alone, a null clears it.
struct StateImagePointers {
  std::optional<Gdiplus::GpImage*> normal, hover, pressed, disabled;
};

class PngControl {
 public:
  // Prepares the window and its parent and binds this object to the window.
  bool AttachWindow(HWND window);
  HWND GetHandle() const { return window_; }
  HWND Handle() const { return window_; }
  bool IsValid() const { return IsWindow(window_) != FALSE; }

  bool SetProperty(const char* name, std::intptr_t value) { return SetPropValue(window_, name, value); }
  std::intptr_t GetProperty(const char* name) const { return GetPropValue(window_, name); }
  LRESULT SendMsg(UINT message, WPARAM wParam, LPARAM lParam) { return SendMessageW(window_, message, wParam, lParam); }
  LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam) { return SendMsg(message, wParam, lParam); }
  void Redraw() { InvalidateRect(window_, nullptr, FALSE); }

  // Registers the window's tooltip once (centred under the window when
  // followMouse is false), later calls only replace its text.
  void SetToolTip(const std::wstring& text, bool followMouse = true);
  void SetBounds(std::optional<int> x = {}, std::optional<int> y = {}, std::optional<int> width = {},
                 std::optional<int> height = {}, bool noRedraw = false);

  // A new button window made an image button; null when it could not be made.
  HWND CreateButton(HWND parent, int x, int y, int width, int height, const wchar_t* text = L"");
  void MakeImageButton(HWND window, Gdiplus::GpImage* normal = nullptr);
  // The images stay the caller's: the toolkit never releases them.
  void SetImages(const StateImagePointers& images);
  // Loads each given file; one that does not decode stores no image.
  void SetImagesFromBytes(const StateImageFiles& files);
  void SetBackType(int placement) { SetProperty(kBackTypeProp, placement); }
  // Own-size images, drawn for 96 DPI, show at their size for this DPI.
  void SetImageDpi(int dpi) {
    SetProperty(kImageDpiProp, dpi);
    Redraw();
  }

 private:
  void StoreImage(const char* name, Gdiplus::GpImage* image);

  HWND window_ = nullptr;
};

// The one tooltip window all controls share; null before the first SetToolTip.
HWND ToolTipWindow();

}  // namespace lorvane
