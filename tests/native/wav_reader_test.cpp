#include "keysound/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/native/wav_bytes.h"

namespace lorvane {
namespace {

using test::Bytes;
using test::FmtBody;
using test::Put;
using test::Riff;

MixSound Decode(const Bytes& b) { return DecodeWav(b.data(), b.size()); }

std::vector<std::int16_t> Samples(const Bytes& b) { return Decode(b).samples; }

TEST(DecodeWav, ReadsEachSampleFormatAtTheMixRate) {
  // Two mono frames at 44100 Hz, a loud negative then a half-scale positive,
  // in every encoding: each lands on both channels as 16-bit.
  Bytes u8 = {0x00, 0xC0};               // -1.0, +0.5
  Bytes s24 = {0, 0, 0x80, 0, 0, 0x40};  // -1.0, +0.5
  Bytes s32;
  Put(s32, 0x80000000u, 4);
  Put(s32, 0x40000000u, 4);
  Bytes f32;
  for (float v : {-1.0f, 0.5f}) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, 4);
    Put(f32, raw, 4);
  }
  struct Case {
    const char* name;
    std::uint16_t tag, bits;
    Bytes data;
  };
  const Case cases[] = {{"8-bit unsigned", 1, 8, u8},
                        {"16-bit", 1, 16, test::Pcm16({-32768, 16384})},
                        {"24-bit", 1, 24, s24},
                        {"32-bit", 1, 32, s32},
                        {"float", 3, 32, f32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto samples = Samples(Riff({{"fmt ", FmtBody(c.tag, 1, 44100, c.bits)}, {"data", c.data}}));
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_LE(samples[0], -32767);
    EXPECT_EQ(samples[1], samples[0]);
    EXPECT_NEAR(samples[2], 16384, 1);
    EXPECT_EQ(samples[3], samples[2]);
  }
}

TEST(DecodeWav, KeepsStereoChannelsApart) {
  const auto samples =
      Samples(Riff({{"fmt ", FmtBody(1, 2, 44100, 16)}, {"data", test::Pcm16({100, -200, 300, -400})}}));
  EXPECT_EQ(samples, (std::vector<std::int16_t>{100, -200, 300, -400}));
}

TEST(DecodeWav, ResamplesLinearlyFromAnyRate) {
  struct Case {
    std::uint32_t rate;
    std::vector<std::int16_t> in, left;
  };
  const Case cases[] = {
      // 22050 Hz: every input frame, and the midpoint between two.
      {22050, {0, 1000, 2000}, {0, 500, 1000, 1500, 2000}},
      // 11025 Hz: quarters.
      {11025, {0, 400}, {0, 100, 200, 300, 400}},
      // 88200 Hz: every other frame.
      {88200, {0, 7, 10, 7, 20}, {0, 10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const MixSound sound = Decode(test::MonoWav16(c.in, c.rate));
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < sound.samples.size(); i += 2) left.push_back(sound.samples[i]);
    EXPECT_EQ(left, c.left);
  }
  // 48 kHz to 44.1 kHz: a second of it lasts a second, and a ramp stays a ramp.
  std::vector<std::int16_t> ramp(48000);
  for (int i = 0; i < 48000; ++i) ramp[i] = static_cast<std::int16_t>(i / 2);
  const MixSound sound = Decode(test::MonoWav16(ramp, 48000));
  EXPECT_EQ(sound.Frames(), 44100u);
  EXPECT_NEAR(sound.samples[2 * 22050], 12000, 1);
}

TEST(DecodeWav, FindsChunksInAnyOrderPastOddSizedOnes) {
  const Bytes fmt = FmtBody(1, 1, 44100, 16);
  const Bytes data = test::Pcm16({1234});
  const Bytes odd = {1, 2, 3};  // padded to four bytes
  for (const Bytes& file :
       {Riff({{"LIST", odd}, {"fmt ", fmt}, {"data", data}}), Riff({{"data", data}, {"junk", odd}, {"fmt ", fmt}})}) {
    EXPECT_EQ(Samples(file), (std::vector<std::int16_t>{1234, 1234}));
  }
  // Extensible: the sub-format's first two bytes name PCM.
  Bytes ext = FmtBody(0xFFFE, 1, 44100, 16);
  Put(ext, 22, 2);
  Put(ext, 16, 2);
  Put(ext, 0x4, 4);
  Put(ext, 1, 2);
  ext.resize(40, 0);
  EXPECT_EQ(Samples(Riff({{"fmt ", ext}, {"data", data}})), (std::vector<std::int16_t>{1234, 1234}));
}

TEST(DecodeWav, AnythingElseIsSilence) {
  const Bytes good = test::MonoWav16({1, 2, 3, 4});
  ASSERT_FALSE(Samples(good).empty());
  Bytes wrongMagic = good;
  wrongMagic[8] = 'X';
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes dataOnly = Riff({{"data", test::Pcm16({1, 2})}});
  const std::pair<const char*, Bytes> cases[] = {
      {"no bytes", {}},
      {"header only", Bytes(good.begin(), good.begin() + 12)},
      {"not WAVE", wrongMagic},
      {"data cut short", truncated},
      {"no fmt", dataOnly},
      {"a-law", Riff({{"fmt ", FmtBody(6, 1, 8000, 8)}, {"data", {1, 2}}})},
      {"12-bit", Riff({{"fmt ", FmtBody(1, 1, 44100, 12)}, {"data", {1, 2}}})},
      {"no channels", Riff({{"fmt ", FmtBody(1, 0, 44100, 16)}, {"data", {1, 2}}})},
      {"rate zero", Riff({{"fmt ", FmtBody(1, 1, 0, 16)}, {"data", {1, 2}}})},
      {"fmt too short", Riff({{"fmt ", {1, 0, 1, 0}}, {"data", {1, 2}}})},
      {"empty data", Riff({{"fmt ", FmtBody(1, 1, 44100, 16)}, {"data", {}}})},
      {"half a frame", Riff({{"fmt ", FmtBody(1, 2, 44100, 16)}, {"data", {1, 2}}})},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Samples(bytes).empty());
  }
}

TEST(DecodeWav, CutsAVeryLongSound) {
  // Ten minutes at 1 kHz would be 26 million frames at the mix rate.
  const Bytes file = test::MonoWav16(std::vector<std::int16_t>(600000, 5), 1000);
  EXPECT_EQ(Decode(file).Frames(), kMaxSoundFrames);
}

}  // namespace
}  // namespace lorvane
