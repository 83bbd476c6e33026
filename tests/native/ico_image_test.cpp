#include "toolkit/ico_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lorvane {
namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// An ICO file with one w × h image at the given bit depth; the bottom row of
// the stored pixels (the image's last row) is blue at half alpha, the rest
// opaque red.
std::vector<std::uint8_t> MakeIco(int w, int h, int bits = 32) {
  std::vector<std::uint8_t> data;
  Put32(data, 40);
  Put32(data, static_cast<std::uint32_t>(w));
  Put32(data, static_cast<std::uint32_t>(2 * h));
  Put16(data, 1);
  Put16(data, static_cast<std::uint32_t>(bits));
  for (int i = 0; i < 6; ++i) Put32(data, 0);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) Put32(data, row == 0 ? 0x800000FFu : 0xFFFF0000u);
  data.resize(data.size() + static_cast<std::size_t>(h) * 4, 0);  // AND mask
  std::vector<std::uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 1);
  file.push_back(static_cast<std::uint8_t>(w));
  file.push_back(static_cast<std::uint8_t>(h));
  file.push_back(0);
  file.push_back(0);
  Put16(file, 1);
  Put16(file, static_cast<std::uint32_t>(bits));
  Put32(file, static_cast<std::uint32_t>(data.size()));
  Put32(file, 22);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

TEST(DecodeIco32, ReadsRowsTopDownAndPremultiplies) {
  const auto image = DecodeIco32(MakeIco(3, 2));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->pixels[0], 0xFFFF0000u);  // top row: opaque red
  EXPECT_EQ(image->pixels[3], 0x80000080u);  // bottom row: blue 255 at alpha 128
}

TEST(DecodeIco32, LeavesEverythingElseToTheGeneralDecoder) {
  auto truncated = MakeIco(16, 16);
  truncated.resize(truncated.size() / 2);
  auto badCount = MakeIco(4, 4);
  badCount[4] = 200;
  const std::vector<std::vector<std::uint8_t>> cases = {
      {}, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}, MakeIco(4, 4, 8), truncated, badCount,
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(DecodeIco32(cases[i])) << "case " << i;
}

}  // namespace
}  // namespace lorvane
