// Any bytes as a sound file: the reader gives silence or a sound of whole
// stereo frames no longer than its cut, without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "keysound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const lorvane::MixSound sound = lorvane::DecodeWav(data, size);
  if (sound.samples.size() % lorvane::kMixChannels != 0) std::abort();
  if (sound.Frames() > lorvane::kMaxSoundFrames) std::abort();
  if (!sound.samples.empty() && size < 44) std::abort();  // no WAV with samples is shorter
  return 0;
}
