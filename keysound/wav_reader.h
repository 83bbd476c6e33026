// Reads a WAV file's bytes into the mixer's format: 44100 Hz, stereo,
// signed 16-bit, interleaved. PCM of 8 (unsigned), 16, 24 and 32 bits and
// IEEE float of 32 bits, one channel or more (the first two are kept), at any
// rate from 1000 to 384000 Hz, resampled linearly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lorvane {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
// Longer sounds are cut here: a key's sound lasts a fraction of a second.
constexpr std::size_t kMaxSoundFrames = std::size_t{kMixRate} * 60;

// A decoded sound, ready to mix: interleaved left, right.
struct MixSound {
  std::vector<std::int16_t> samples;
  std::size_t Frames() const { return samples.size() / kMixChannels; }
};

// The sound of a whole RIFF/WAVE file; empty (silence) when the bytes are not
// one this reads: a wrong header, a format it does not know, a chunk that
// runs past the end, no samples.
MixSound DecodeWav(const std::uint8_t* bytes, std::size_t size);

}  // namespace lorvane
