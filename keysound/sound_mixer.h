// Sums the sounds that play into fixed buffers of the mixer's format. A new
// sound never cuts one that plays; past kMaxVoices the oldest goes first.
// Not thread-safe: its owner holds a lock around every call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "keysound/wav_reader.h"

namespace lorvane {

class SoundMixer {
 public:
  static constexpr std::size_t kMaxVoices = 16;

  // Starts sound from its first frame; an empty sound is ignored. Allocates nothing.
  void Start(std::shared_ptr<const MixSound> sound);
  // Writes `frames` interleaved stereo frames: the sum of every voice,
  // saturated at the 16-bit limits; silence where none plays. A voice that
  // reaches its end is let go.
  void Mix(std::int16_t* out, std::size_t frames);
  bool Playing() const;
  std::size_t Voices() const;
  void Clear();

 private:
  struct Voice {
    std::shared_ptr<const MixSound> sound;
    std::size_t next = 0;         // the next sample (not frame) to mix
    std::uint64_t startedAt = 0;  // the order of the starts
  };
  std::array<Voice, kMaxVoices> voices_;
  std::uint64_t starts_ = 0;
};

}  // namespace lorvane
