// Owners for Win32 handles, so every DC, GDI object, window and kernel handle
// the gadget creates is released exactly once, however long it runs.
#pragma once
#include <windows.h>
#include <atomic>
#include <utility>

namespace lorvane {

// GDI objects and memory DCs currently held by the owners below. Under Wine
// GetGuiResources reads 0, so soak runs watch this count for leaks instead.
inline std::atomic<long> liveGdiObjects{0};

template <typename Handle, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) : handle_(h) { Acquired(h); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) { Acquired(handle_); }
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return Traits::IsValid(handle_); }
  // Gives the handle away: it is no longer ours to close or to count.
  Handle release() {
    Counted(handle_, -1);
    return std::exchange(handle_, Traits::Invalid());
  }
  void reset(Handle h = Traits::Invalid()) {
    if (Traits::IsValid(handle_)) Traits::Close(handle_);
    handle_ = h;
    Acquired(h);
  }

 private:
  static void Acquired(Handle h) { Counted(h, +1); }
  static void Counted(Handle h, long change) {
    if constexpr (requires { Traits::kCountsAsGdi; })
      if (Traits::IsValid(h)) liveGdiObjects.fetch_add(change, std::memory_order_relaxed);
  }

  Handle handle_ = Traits::Invalid();
};

// A handle type whose null value means "none", closed by CloseFn.
template <typename H, auto CloseFn>
struct NullIsInvalid {
  static H Invalid() { return nullptr; }
  static bool IsValid(H h) { return h != nullptr; }
  static void Close(H h) { CloseFn(h); }
};

// The same for GDI objects and memory DCs, which liveGdiObjects counts.
template <typename H, auto CloseFn>
struct CountedGdi : NullIsInvalid<H, CloseFn> {
  static constexpr bool kCountsAsGdi = true;
  static void Close(H h) {
    CloseFn(h);
    liveGdiObjects.fetch_sub(1, std::memory_order_relaxed);
  }
};

// Kernel handles whose failure value is INVALID_HANDLE_VALUE (CreateFile,
// FindFirstFile, CreateToolhelp32Snapshot); null reads as empty too.
template <typename H, auto CloseFn>
struct InvalidValueIsInvalid : NullIsInvalid<H, CloseFn> {
  static H Invalid() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(H h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};

using UniqueKernelHandle = UniqueHandle<HANDLE, NullIsInvalid<HANDLE, &CloseHandle>>;
using UniqueFileHandle = UniqueHandle<HANDLE, InvalidValueIsInvalid<HANDLE, &CloseHandle>>;
using UniqueFindHandle = UniqueHandle<HANDLE, InvalidValueIsInvalid<HANDLE, &FindClose>>;
using UniqueHook = UniqueHandle<HHOOK, NullIsInvalid<HHOOK, &UnhookWindowsHookEx>>;
using UniqueBitmap = UniqueHandle<HBITMAP, CountedGdi<HBITMAP, &DeleteObject>>;
using UniqueBrush = UniqueHandle<HBRUSH, CountedGdi<HBRUSH, &DeleteObject>>;
using UniqueFont = UniqueHandle<HFONT, CountedGdi<HFONT, &DeleteObject>>;
using UniqueRegion = UniqueHandle<HRGN, CountedGdi<HRGN, &DeleteObject>>;
using UniqueMemoryDc = UniqueHandle<HDC, CountedGdi<HDC, &DeleteDC>>;
using UniqueMenu = UniqueHandle<HMENU, NullIsInvalid<HMENU, &DestroyMenu>>;
using UniqueIcon = UniqueHandle<HICON, NullIsInvalid<HICON, &DestroyIcon>>;
using UniqueWindow = UniqueHandle<HWND, NullIsInvalid<HWND, &DestroyWindow>>;
using UniqueRegKey = UniqueHandle<HKEY, NullIsInvalid<HKEY, &RegCloseKey>>;
// Memory blocks and metafiles on their way to the clipboard, which takes them over.
using UniqueGlobal = UniqueHandle<HGLOBAL, NullIsInvalid<HGLOBAL, &GlobalFree>>;
using UniqueEnhMetafile = UniqueHandle<HENHMETAFILE, NullIsInvalid<HENHMETAFILE, &DeleteEnhMetaFile>>;

// The clipboard, open for the lifetime of the scope when opened() says so.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  bool opened() const { return open_; }

 private:
  bool open_;
};

// A DC from GetDC or GetWindowDC, released to its window.
template <HDC(WINAPI* Acquire)(HWND)>
class ReleasedDc {
 public:
  explicit ReleasedDc(HWND window) : window_(window), dc_(Acquire(window)) {}
  ReleasedDc(const ReleasedDc&) = delete;
  ReleasedDc& operator=(const ReleasedDc&) = delete;
  ~ReleasedDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};
using WindowDc = ReleasedDc<&GetDC>;             // the client area
using WholeWindowDc = ReleasedDc<&GetWindowDC>;  // the whole window

// Selects an object into a DC for the lifetime of the scope.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// BeginPaint/EndPaint pair.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(window_, &ps_); }
  HDC dc() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

}  // namespace lorvane
