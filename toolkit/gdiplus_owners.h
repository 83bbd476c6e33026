// Owners of GDI+ flat-API objects, counted with the GDI objects in
// liveGdiObjects so leak checks see them too.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <gdiplus.h>

#include <utility>

#include "toolkit/win_handles.h"

namespace lorvane {

// Owns one GDI+ object and hands it to DeleteFn when it is replaced or goes out of scope. reset is
// the one place that changes liveGdiObjects, down for the old object and up for the new; moves
// pass the pointer on without touching the count, and null is never counted.
template <typename T, auto DeleteFn>
class GdiplusOwner {
 public:
  GdiplusOwner() = default;
  explicit GdiplusOwner(T* object) { reset(object); }
  GdiplusOwner(const GdiplusOwner&) = delete;
  GdiplusOwner& operator=(const GdiplusOwner&) = delete;
  GdiplusOwner(GdiplusOwner&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GdiplusOwner& operator=(GdiplusOwner&& other) noexcept {
    // Without this test, moving an owner onto itself would delete the object it holds.
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~GdiplusOwner() { reset(); }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset(T* object = nullptr) {
    if (object_) {
      DeleteFn(object_);
      liveGdiObjects.fetch_sub(1, std::memory_order_relaxed);
    }
    object_ = object;
    if (object_) liveGdiObjects.fetch_add(1, std::memory_order_relaxed);
  }

 private:
  T* object_ = nullptr;
};

using GpGraphicsOwner = GdiplusOwner<Gdiplus::GpGraphics, &Gdiplus::DllExports::GdipDeleteGraphics>;
using GpImageOwner = GdiplusOwner<Gdiplus::GpImage, &Gdiplus::DllExports::GdipDisposeImage>;
using GpImageAttributesOwner =
    GdiplusOwner<Gdiplus::GpImageAttributes, &Gdiplus::DllExports::GdipDisposeImageAttributes>;

}  // namespace lorvane
