#include "keysound/sound_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "keysound/sound_cache.h"
#include "tests/native/alloc_counter.h"
#include "tests/native/wav_bytes.h"

namespace lorvane {
namespace {

using Samples = std::vector<std::int16_t>;

// A stereo sound of `frames` frames, every sample `value`.
std::shared_ptr<const MixSound> Constant(std::int16_t value, std::size_t frames) {
  auto sound = std::make_shared<MixSound>();
  sound->samples.assign(frames * kMixChannels, value);
  return sound;
}

Samples Mixed(SoundMixer& mixer, std::size_t frames) {
  Samples out(frames * kMixChannels, 123);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(SoundMixer, SumsVoicesAndSaturatesInsteadOfWrapping) {
  struct Case {
    std::vector<std::int16_t> voices;
    std::int16_t expected;
  };
  const Case cases[] = {{{}, 0},
                        {{1000}, 1000},
                        {{1000, -300, 20}, 720},
                        {{30000, 30000}, 32767},
                        {{-30000, -30000, -30000}, -32768},
                        {{32767, 32767, -32768}, 32766}};
  for (const Case& c : cases) {
    SoundMixer mixer;
    for (std::int16_t v : c.voices) mixer.Start(Constant(v, 4));
    EXPECT_EQ(Mixed(mixer, 4), Samples(8, c.expected));
  }
}

TEST(SoundMixer, ANewSoundJoinsOneThatPlaysAndEachEndsOnItsOwn) {
  SoundMixer mixer;
  mixer.Start(Constant(100, 3));  // the long one, like Enter
  EXPECT_EQ(Mixed(mixer, 1), Samples(2, 100));
  mixer.Start(Constant(10, 1));  // the short one, like A, while the first still plays
  EXPECT_EQ(Mixed(mixer, 1), Samples(2, 110));
  EXPECT_EQ(mixer.Voices(), 1u);
  // The rest of the first, then silence past its end, in one buffer.
  EXPECT_EQ(Mixed(mixer, 2), (Samples{100, 100, 0, 0}));
  EXPECT_FALSE(mixer.Playing());
}

TEST(SoundMixer, MixesBuffersLongerThanItsChunk) {
  SoundMixer mixer;
  mixer.Start(Constant(7, 1000));
  const Samples out = Mixed(mixer, 1200);
  EXPECT_EQ(Samples(out.begin(), out.begin() + 2000), Samples(2000, 7));
  EXPECT_EQ(Samples(out.begin() + 2000, out.end()), Samples(400, 0));
}

TEST(SoundMixer, PastSixteenVoicesTheOldestGoesFirst) {
  SoundMixer mixer;
  // Voices 1..16, then two more: the two that started first (1 and 2) go.
  for (int k = 1; k <= 16; ++k) mixer.Start(Constant(static_cast<std::int16_t>(k), 4));
  EXPECT_EQ(Mixed(mixer, 1)[0], 136);
  mixer.Start(Constant(1000, 4));
  mixer.Start(Constant(1000, 4));
  EXPECT_EQ(mixer.Voices(), SoundMixer::kMaxVoices);
  EXPECT_EQ(Mixed(mixer, 1)[0], 136 - 1 - 2 + 2000);
  // The next to go is the oldest left, voice 3, not one of the newer.
  mixer.Start(Constant(0, 4));
  EXPECT_EQ(Mixed(mixer, 1)[0], 136 - 1 - 2 - 3 + 2000);
}

TEST(SoundMixer, IgnoresEmptySounds) {
  SoundMixer mixer;
  mixer.Start(nullptr);
  mixer.Start(std::make_shared<MixSound>());
  EXPECT_FALSE(mixer.Playing());
  EXPECT_EQ(Mixed(mixer, 2), Samples(4, 0));
}

TEST(SoundMixer, PlaysDecodedFilesOfOtherFormatsAtTheirLength) {
  // 8-bit 22050 Hz mono, 24-bit 48 kHz stereo: mixed together, each lasts its own time.
  using test::FmtBody;
  using test::Riff;
  const test::Bytes u8 = Riff({{"fmt ", FmtBody(1, 1, 22050, 8)}, {"data", test::Bytes(2205, 0xC0)}});  // 100 ms
  test::Bytes s24;
  for (int i = 0; i < 9600; ++i) test::Put(s24, 0x100000, 3);  // 4800 frames, 100 ms, 1/8 on both
  auto a = std::make_shared<MixSound>(DecodeWav(u8.data(), u8.size()));
  const test::Bytes stereo = Riff({{"fmt ", FmtBody(1, 2, 48000, 24)}, {"data", s24}});
  auto b = std::make_shared<MixSound>(DecodeWav(stereo.data(), stereo.size()));
  EXPECT_NEAR(static_cast<double>(a->Frames()), 4410, 2);
  EXPECT_NEAR(static_cast<double>(b->Frames()), 4410, 2);
  SoundMixer mixer;
  mixer.Start(a);
  mixer.Start(b);
  const Samples out = Mixed(mixer, 4500);
  EXPECT_NEAR(out[0], 16384 + 4096, 2);
  EXPECT_NEAR(out[2 * 4400 + 1], 16384 + 4096, 2);
  EXPECT_EQ(out[2 * 4450], 0);
}

TEST(SoundCache, KeepsASoundUntilItsFileChanges) {
  SoundCache cache;
  const FileStamp stamp{100, 5};
  EXPECT_EQ(cache.Find(L"C:\\s\\a.wav", stamp), nullptr);
  auto sound = Constant(1, 1);
  cache.Keep(L"C:\\s\\a.wav", stamp, sound);
  EXPECT_EQ(cache.Find(L"C:\\s\\a.wav", stamp), sound);
  EXPECT_EQ(cache.Find(L"C:\\s\\b.wav", stamp), nullptr);
  EXPECT_EQ(cache.Find(L"C:\\s\\a.wav", FileStamp{101, 5}), nullptr);  // grew
  EXPECT_EQ(cache.Find(L"C:\\s\\a.wav", FileStamp{100, 6}), nullptr);  // written again
  auto changed = Constant(2, 1);
  cache.Keep(L"C:\\s\\a.wav", FileStamp{100, 6}, changed);
  EXPECT_EQ(cache.Find(L"C:\\s\\a.wav", FileStamp{100, 6}), changed);
  EXPECT_EQ(cache.Size(), 1u);
  cache.Forget(L"C:\\s\\a.wav");
  EXPECT_EQ(cache.Size(), 0u);
}

TEST(SoundCache, AKeptSoundPlaysAgainWithoutAllocating) {
  SoundCache cache;
  cache.Keep(L"C:\\Lorvane\\sound\\Nature\\letter.wav", FileStamp{2778, 42}, Constant(5, 100000));
  SoundMixer mixer;
  Samples out(2 * 64);
  const std::size_t before = AllocationCount();
  for (int key = 0; key < 40; ++key) {
    mixer.Start(cache.Find(L"C:\\Lorvane\\sound\\Nature\\letter.wav", FileStamp{2778, 42}));
    mixer.Mix(out.data(), 64);
  }
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_EQ(mixer.Voices(), SoundMixer::kMaxVoices);
}

}  // namespace
}  // namespace lorvane
