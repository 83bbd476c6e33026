// Plays a WAV file by path, once and asynchronously; a new sound cuts off the
// one still playing.
#pragma once
#include "keysound/key_sound.h"

namespace lorvane {

class WavePlayer final : public SoundPlayer {
 public:
  // A missing file stays silent rather than sounding the system's default
  // beep on every key.
  void Play(const wchar_t* path) override;
};

}  // namespace lorvane
