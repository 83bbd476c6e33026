/*
 * Copies an image file into a global memory block, opens a COM stream over it and has GDI+ load an
 * image from that stream. GDI+ may go back to the stream for pixels later, so LoadedImage carries
 * stream and block along with the image. block_ is set only for the copying kind; a growable block
 * is reached through its stream.
 */
#include "toolkit/memory_stream.h"

#include <cstring>
#include <utility>

#include "toolkit/load_dialog.h"

namespace lorvane {

GlobalMemoryStream::GlobalMemoryStream(GlobalMemoryStream&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), stream_(std::move(other.stream_)) {}

GlobalMemoryStream& GlobalMemoryStream::operator=(GlobalMemoryStream&& other) noexcept {
  if (this != &other) {
    FreeBlock();
    // Emptying the other object leaves a single owner, so the block is not freed twice.
    block_ = std::exchange(other.block_, nullptr);
    stream_ = std::move(other.stream_);
  }
  return *this;
}

void GlobalMemoryStream::FreeBlock() {
  stream_.reset();
  if (block_) GlobalFree(std::exchange(block_, nullptr));
}

IStream* GlobalMemoryStream::OpenStream(std::optional<std::span<const std::uint8_t>> bytes) {
  FreeBlock();
  if (!bytes) {
    HGLOBAL growable = GlobalAlloc(GMEM_MOVEABLE, 0);
    // TRUE hands the block to the stream, which frees it on its last release. If no stream was
    // made, the block is still ours to free.
    if (growable && FAILED(CreateStreamOnHGlobal(growable, TRUE, stream_.put()))) GlobalFree(growable);
    return stream_.get();
  }
  block_ = GlobalAlloc(GMEM_FIXED, bytes->size());
  if (!block_) return nullptr;
  if (void* data = GlobalLock(block_)) {
    if (!bytes->empty()) std::memcpy(data, bytes->data(), bytes->size());
    GlobalUnlock(block_);
  }
  // FALSE leaves the block with this object. It stays in block_ even when the stream fails, until
  // FreeBlock runs.
  if (FAILED(CreateStreamOnHGlobal(block_, FALSE, stream_.put()))) stream_.reset();
  return stream_.get();
}

HGLOBAL GlobalMemoryStream::Block() const {
  if (block_) return block_;
  HGLOBAL growable = nullptr;
  // The stream may have moved its block while growing.
  if (stream_ && FAILED(GetHGlobalFromStream(stream_.get(), &growable))) growable = nullptr;
  return growable;
}

std::size_t GlobalMemoryStream::GetBlockSize() const {
  HGLOBAL block = Block();
  return block ? GlobalSize(block) : 0;
}

std::vector<std::uint8_t> GlobalMemoryStream::ReadBlock() const {
  // GlobalSize may report more than was asked for, so the copy can have extra bytes at its end.
  std::vector<std::uint8_t> bytes(GetBlockSize());
  HGLOBAL block = Block();
  if (bytes.empty() || !block) return bytes;
  if (const void* data = GlobalLock(block)) {
    std::memcpy(bytes.data(), data, bytes.size());
    GlobalUnlock(block);
  }
  return bytes;
}

LoadedImage::LoadedImage(GlobalMemoryStream source, Gdiplus::GpImage* image)
    : source_(std::move(source)), image_(image) {}

LoadedImage& LoadedImage::operator=(LoadedImage&& other) noexcept {
  if (this != &other) {
    image_ = std::move(other.image_);  // the old image goes before its stream
    source_ = std::move(other.source_);
  }
  return *this;
}

LoadedImage LoadImageFromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  GlobalMemoryStream source;
  IStream* stream = source.OpenStream(bytes);
  if (!stream) return {};
  Gdiplus::GpImage* image = nullptr;
  // On failure the local source releases stream and block on return.
  if (Gdiplus::DllExports::GdipLoadImageFromStream(stream, &image) != Gdiplus::Ok || !image) return {};
  // The first frame of an animated image; single-frame images ignore it.
  Gdiplus::DllExports::GdipImageSelectActiveFrame(image, &frameDimensionTime, 0);
  // The move passes on the same stream and block, so what the image refers to stays in place.
  return LoadedImage(std::move(source), image);
}

}  // namespace lorvane
