#include "toolkit/form_window.h"

#include <string>

#include "toolkit/wide_text.h"
#include "toolkit/window_dpi.h"

namespace lorvane {

FormWindow::~FormWindow() {
  form_.reset();
  if (window_ && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool FormWindow::Create(HINSTANCE instance) {
  // Unicode windows: any program reads their Chinese texts, whatever its code page.
  const std::wstring className = DesignText(design_.className);
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(instance, className.c_str(), &wc)) {
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    if (design_.icon) {
      // Shared icons belong to the system: nothing to free.
      wc.hIcon =
          static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(design_.icon), IMAGE_ICON, 24, 24, LR_SHARED));
      wc.hIconSm =
          static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(design_.icon), IMAGE_ICON, 16, 16, LR_SHARED));
    }
    wc.lpszClassName = className.c_str();
    RegisterClassExW(&wc);
  }
  // No caption, no border; a tool window keeps the gadget off the taskbar,
  // and topmost keeps its strip reachable when tucked behind a screen edge.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className.c_str(), DesignText(design_.title).c_str(),
                            WS_POPUP | WS_CLIPCHILDREN, design_.x, design_.y, design_.width, design_.height, nullptr,
                            nullptr, instance, this);
  if (!window_) return false;
  const DesignScale scale = ScaleOfWindow(window_);
  designWidth_ = design_.width;
  designHeight_ = design_.height;
  if (scale.dpi != kDesignDpi)
    SetWindowPos(window_, nullptr, 0, 0, scale.Px(designWidth_), scale.Px(designHeight_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  form_ = std::make_unique<Form>(window_, instance, design_, scale);
  return true;
}

void FormWindow::ResizeToDesign(int width, int height) {
  designWidth_ = width;
  designHeight_ = height;
  SetWindowPos(window_, nullptr, 0, 0, scale().Px(width), scale().Px(height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::OnDpiChanged(const DesignScale& scale, const RECT& suggested) {
  // The suggested corner, and the size from the designs' own rule rather
  // than the system's ratio of the old size.
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, scale.Px(designWidth_), scale.Px(designHeight_),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (form_) form_->Rescale(scale);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteChildMessage(message, wParam, lParam, routed)) return routed;
  if (message == WM_TIMER && form_ && DispatchTimer(*form_, wParam)) return 0;
  if (message == WM_DPICHANGED && lParam != 0 && HIWORD(wParam) != 0) {
    // Both halves of wParam carry the new DPI.
    OnDpiChanged(DesignScale{HIWORD(wParam)}, *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

}  // namespace lorvane
