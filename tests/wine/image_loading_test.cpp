// Image files in memory: the streams GDI+ reads them from, the images loaded
// from them, and the start-up of the image toolkit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/wine/test_support.h"
#include "toolkit/embedded.h"
#include "toolkit/load_dialog.h"
#include "toolkit/memory_stream.h"

namespace lorvane {
namespace {

using namespace Gdiplus::DllExports;

TEST(LoadImageFromBytes, TheThreeCloseFacesAre28By20) {
  for (int id : {IDR_CLOSE_NORMAL, IDR_CLOSE_HOVER, IDR_CLOSE_PRESSED}) {
    const LoadedImage image = LoadImageFromBytes(EmbeddedFile(id));
    ASSERT_TRUE(image) << id;
    UINT width = 0, height = 0;
    GdipGetImageWidth(image.get(), &width);
    GdipGetImageHeight(image.get(), &height);
    EXPECT_EQ(width, 28u);
    EXPECT_EQ(height, 20u);
  }
}

TEST(LoadImageFromBytes, TextAndNothingLoadAsNoImage) {
  const char text[] = "not an image, just a line of text\r\n";
  EXPECT_FALSE(LoadImageFromBytes({reinterpret_cast<const std::uint8_t*>(text), sizeof(text) - 1}));
  EXPECT_FALSE(LoadImageFromBytes({}));
}

// GDI+ reads a streamed image's pixels when it draws, long after the load:
// the copy of the bytes must still be there when the caller's are gone.
TEST(LoadImageFromBytes, TheImageOutlivesTheCallersBytes) {
  auto bytes = testing_support::MakeBmp(4, 4, 0xFF0000FFu);
  const LoadedImage image = LoadImageFromBytes(bytes);
  std::memset(bytes.data(), 0, bytes.size());
  bytes.clear();
  bytes.shrink_to_fit();
  ASSERT_TRUE(image);

  Gdiplus::GpBitmap* target = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &target), Gdiplus::Ok);
  GpImageOwner targetOwner(target);
  Gdiplus::GpGraphics* raw = nullptr;
  GdipGetImageGraphicsContext(target, &raw);
  GpGraphicsOwner graphics(raw);
  ASSERT_EQ(GdipDrawImageRectI(graphics.get(), image.get(), 0, 0, 4, 4), Gdiplus::Ok);
  Gdiplus::ARGB pixel = 0;
  GdipBitmapGetPixel(target, 2, 2, &pixel);
  EXPECT_EQ(pixel & 0xFFFFFF, 0x0000FFu);
}

TEST(GlobalMemoryStream, ASecondOpenReplacesTheBlock) {
  GlobalMemoryStream memory;
  const std::vector<std::uint8_t> first{1, 2, 3}, second{9, 8, 7, 6, 5};
  ASSERT_NE(memory.OpenStream(first), nullptr);
  EXPECT_EQ(memory.ReadBlock(), first);
  IStream* stream = memory.OpenStream(second);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(memory.GetStream(), stream);
  EXPECT_EQ(memory.GetBlockSize(), second.size());
  EXPECT_EQ(memory.ReadBlock(), second);

  // The stream reads the block it was opened over.
  std::uint8_t read[5] = {};
  ULONG count = 0;
  ASSERT_EQ(stream->Read(read, sizeof(read), &count), S_OK);
  EXPECT_EQ(std::vector<std::uint8_t>(read, read + count), second);
}

TEST(GlobalMemoryStream, TheGrowableBlockBelongsToItsStream) {
  GlobalMemoryStream memory;
  IStream* stream = memory.OpenStream();
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(memory.GetBlockSize(), 0u);
  const char data[] = "grown";
  ULONG written = 0;
  ASSERT_EQ(stream->Write(data, 5, &written), S_OK);
  const auto bytes = memory.ReadBlock();
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(std::memcmp(bytes.data(), data, 5), 0);
  memory.FreeBlock();  // the stream frees its block; nothing is freed twice
  EXPECT_EQ(memory.GetStream(), nullptr);
  EXPECT_EQ(memory.GetBlockSize(), 0u);
}

TEST(InitLoadDialogModule, FillsFrameDimensionTimeInGuidLayout) {
  const std::uint8_t expected[16] = {0x6D, 0xBD, 0xED, 0x6A, 0xB5, 0x3F, 0x8A, 0x41,
                                     0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72};
  EXPECT_EQ(std::memcmp(&frameDimensionTime, expected, 16), 0);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleA(nullptr), kLoadDialogClass, &wc));
  EXPECT_EQ(wc.lpfnWndProc, &LoadDialogWndProc);
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
}

}  // namespace
}  // namespace lorvane
