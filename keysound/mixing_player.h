// Plays WAV files through one mixer: each file decoded once and kept, every
// sound heard to its end beside the others (up to 16 at once).
#pragma once

#include <memory>
#include <mutex>

#include "keysound/key_sound.h"
#include "keysound/sound_cache.h"
#include "keysound/sound_mixer.h"
#include "keysound/wave_output.h"

namespace lorvane {

class MixingPlayer final : public SoundPlayer {
 public:
  // Every play opens the file, so a changed file is heard as it now is and a
  // missing one stays silent; only a file whose size or write time changed
  // is read and decoded again. Returns at once: the device has a thread.
  void Play(const wchar_t* path) override;

 private:
  std::shared_ptr<const MixSound> SoundOf(const wchar_t* path);

  SoundCache cache_;  // the caller's thread only
  std::mutex lock_;   // guards mixer_
  SoundMixer mixer_;
  WaveOutput output_{mixer_, lock_};  // last: its thread uses the members above
};

}  // namespace lorvane
