/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit stereo samples at the mixer's rate. DecodeWav
 * walks the chunks until it has a format and a data chunk, ReadFormat accepts or refuses the
 * format, and Convert builds the output frame by frame through SampleAt and ToPcm16. Chunk bounds
 * are checked during the walk; the later steps rely on them and on the block size ReadFormat has
 * verified.
 */
#include "keysound/wav_reader.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace lorvane {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

enum class Encoding { Pcm, Float };

struct Format {
  Encoding encoding = Encoding::Pcm;
  unsigned channels = 0;
  unsigned rate = 0;
  unsigned bits = 0;
  unsigned blockAlign = 0;
};

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;

std::optional<Format> ReadFormat(const std::uint8_t* body, std::uint32_t size) {
  if (size < 16) return std::nullopt;
  std::uint16_t tag = Le16(body);
  // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format GUID.
  if (tag == kTagExtensible) {
    // The sub-format GUID fills bytes 24 to 39, so a shorter body does not hold it whole.
    if (size < 40) return std::nullopt;
    tag = Le16(body + 24);
  }
  Format f;
  f.channels = Le16(body + 2);
  f.rate = Le32(body + 4);
  f.blockAlign = Le16(body + 12);
  f.bits = Le16(body + 14);
  if (tag == kTagPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)) {
    f.encoding = Encoding::Pcm;
  } else if (tag == kTagFloat && f.bits == 32) {
    f.encoding = Encoding::Float;
  } else {
    return std::nullopt;
  }
  if (f.channels < 1 || f.channels > 8 || f.rate < 1000 || f.rate > 384000) return std::nullopt;
  // Convert steps by blockAlign but finds a channel by bits / 8, so the two must agree: 2 channels
  // of 24 bits need 6. This also keeps the divisor in DecodeWav above zero.
  if (f.blockAlign != f.channels * f.bits / 8) return std::nullopt;
  return f;
}

// One sample in [-1, 1].
float SampleAt(const std::uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(Le16(p)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
      // Extends the sign bit: 0xFFFFFF is 16777215, and less 16777216 it is -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: {
      const std::uint32_t raw = Le32(p);
      if (f.encoding == Encoding::Pcm) return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
      float v;
      std::memcpy(&v, &raw, sizeof v);
      // NaN would slip through both comparisons below and reach the integer cast in ToPcm16.
      if (!std::isfinite(v)) return 0.0f;
      return v < -1.0f ? -1.0f : v > 1.0f ? 1.0f : v;
    }
  }
}

std::int16_t ToPcm16(float v) {
  const float scaled = std::round(v * 32767.0f);
  return static_cast<std::int16_t>(scaled < -32768.0f ? -32768.0f : scaled > 32767.0f ? 32767.0f : scaled);
}

MixSound Convert(const std::uint8_t* data, std::size_t frames, const Format& f) {
  MixSound sound;
  // With zero frames, frames - 1 below would wrap. Three frames at 22050 Hz give 2 * 44100 / 22050
  // + 1 = 5, so the last output frame falls on the last input frame.
  if (frames == 0) return sound;
  // Frame j of the output sits at j * rate / kMixRate of the input.
  std::size_t outFrames = static_cast<std::size_t>((static_cast<std::uint64_t>(frames - 1) * kMixRate) / f.rate) + 1;
  if (outFrames > kMaxSoundFrames) outFrames = kMaxSoundFrames;
  sound.samples.resize(outFrames * kMixChannels);
  // Mono has no channel 1, so channel 0 feeds both sides.
  const unsigned right = f.channels > 1 ? 1 : 0;
  const unsigned width = f.bits / 8;
  const auto at = [&](std::size_t frame, unsigned channel) {
    return SampleAt(data + frame * f.blockAlign + channel * width, f);
  };
  for (std::size_t j = 0; j < outFrames; ++j) {
    // At 22050 Hz, j = 3 gives 66150: i = 1 and t = 0.5, halfway between input frames 1 and 2.
    const std::uint64_t position = static_cast<std::uint64_t>(j) * f.rate;
    const std::size_t i = static_cast<std::size_t>(position / kMixRate);
    const float t = static_cast<float>(position % kMixRate) / kMixRate;
    // The last input frame is blended with itself, so nothing past the data is read.
    const std::size_t next = i + 1 < frames ? i + 1 : i;
    for (unsigned c = 0; c < kMixChannels; ++c) {
      const unsigned channel = c == 0 ? 0 : right;
      const float a = at(i, channel);
      const float b = at(next, channel);
      sound.samples[j * kMixChannels + c] = ToPcm16(a + (b - a) * t);
    }
  }
  return sound;
}

}  // namespace

MixSound DecodeWav(const std::uint8_t* bytes, std::size_t size) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return {};
  std::optional<Format> format;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // Chunks in any order, each padded to an even size.
  for (std::size_t at = 12; !(format && data);) {
    // at never exceeds size, so the subtraction cannot wrap. A file that ends before both chunks
    // are found leaves here.
    if (size - at < 8) return {};
    const std::uint8_t* chunk = bytes + at;
    const std::size_t chunkSize = Le32(chunk + 4);
    if (chunkSize > size - at - 8) return {};
    const std::uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !format) {
      format = ReadFormat(body, static_cast<std::uint32_t>(chunkSize));
      if (!format) return {};
    } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
      data = body;
      dataSize = chunkSize;
    }
    at += 8 + chunkSize;
    if (chunkSize % 2 != 0 && at < size) ++at;
  }
  // A partial frame at the end is dropped: 10 bytes in blocks of 4 give 2 frames.
  return Convert(data, dataSize / format->blockAlign, *format);
}

}  // namespace lorvane
