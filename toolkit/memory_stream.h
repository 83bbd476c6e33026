// Image files held in memory, handed to GDI+ through COM streams over global
// memory blocks, and the images loaded from them.
#pragma once
#include <windows.h>
// after windows.h, which they need
#include <gdiplus.h>
#include <objidl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/com_ptr.h"
#include "toolkit/gdiplus_owners.h"

namespace lorvane {

// A global memory block and a stream over it. Two kinds: a fixed copy of
// given bytes, which this object frees, and an empty growable block, which
// belongs to its stream and goes with the stream's last reference.
class GlobalMemoryStream {
 public:
  GlobalMemoryStream() = default;
  GlobalMemoryStream(const GlobalMemoryStream&) = delete;
  GlobalMemoryStream& operator=(const GlobalMemoryStream&) = delete;
  GlobalMemoryStream(GlobalMemoryStream&& other) noexcept;
  GlobalMemoryStream& operator=(GlobalMemoryStream&& other) noexcept;
  ~GlobalMemoryStream() { FreeBlock(); }

  // Lets go of the stream, then of the block (a growable block goes with its
  // stream). A stream is never left reading freed memory.
  void FreeBlock();
  // Replaces block and stream: a copy of bytes, or an empty growable block
  // when none are given. Null when the block or stream could not be made.
  IStream* OpenStream(std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
  IStream* GetStream() const { return stream_.get(); }
  std::size_t GetBlockSize() const;
  // The block's whole contents.
  std::vector<std::uint8_t> ReadBlock() const;

 private:
  HGLOBAL Block() const;

  HGLOBAL block_ = nullptr;  // set for the copy kind only: ours to free
  ComPtr<IStream> stream_;
};

// A GDI+ image together with the stream and block it reads its pixels from:
// all three live exactly as long as this object.
class LoadedImage {
 public:
  LoadedImage() = default;
  LoadedImage(GlobalMemoryStream source, Gdiplus::GpImage* image);
  LoadedImage(LoadedImage&&) = default;
  LoadedImage& operator=(LoadedImage&& other) noexcept;
  ~LoadedImage() { image_.reset(); }  // the image first, then its stream

  Gdiplus::GpImage* get() const { return image_.get(); }
  explicit operator bool() const { return static_cast<bool>(image_); }

 private:
  GlobalMemoryStream source_;
  GpImageOwner image_;
};

// The bytes of an image file (copied) → its first frame as a GDI+ image;
// empty when GDI+ cannot decode them. GDI+ must be running.
LoadedImage LoadImageFromBytes(std::span<const std::uint8_t> bytes);

}  // namespace lorvane
