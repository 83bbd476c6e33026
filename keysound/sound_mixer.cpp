/*
 * Keeps a fixed table of voices, each a shared sound with a read position, and adds them up on
 * demand. Start fills a slot, Mix moves the occupied slots forward and empties those that end. A
 * null sound pointer is what marks a slot free.
 */
#include "keysound/sound_mixer.h"

#include <algorithm>
#include <utility>

namespace lorvane {

void SoundMixer::Start(std::shared_ptr<const MixSound> sound) {
  if (!sound || sound->samples.empty()) return;
  // A free voice, or else the one that started first.
  Voice* slot = voices_.data();
  for (Voice& voice : voices_) {
    if (!voice.sound) {
      slot = &voice;
      break;
    }
    // Starts are numbered upward, so the smallest number is the oldest voice.
    if (voice.startedAt < slot->startedAt) slot = &voice;
  }
  slot->sound = std::move(sound);
  slot->next = 0;
  slot->startedAt = ++starts_;
}

void SoundMixer::Mix(std::int16_t* out, std::size_t frames) {
  constexpr std::size_t kChunk = 512;  // samples summed at a time, on the stack
  std::int32_t sum[kChunk];
  const std::size_t total = frames * kMixChannels;
  for (std::size_t done = 0; done < total;) {
    const std::size_t count = std::min(kChunk, total - done);
    std::fill_n(sum, count, 0);
    for (Voice& voice : voices_) {
      if (!voice.sound) continue;
      const std::vector<std::int16_t>& samples = voice.sound->samples;
      // The subtraction cannot wrap: Start refuses empty sounds, and a voice is released below
      // once next reaches the size.
      const std::size_t take = std::min(count, samples.size() - voice.next);
      const std::int16_t* from = samples.data() + voice.next;
      for (std::size_t i = 0; i < take; ++i) sum[i] += from[i];
      voice.next += take;
      if (voice.next >= samples.size()) voice.sound.reset();
    }
    // Clamped only after the last voice is added: 30000 + 10000 - 20000 gives 20000, not 12767.
    for (std::size_t i = 0; i < count; ++i)
      out[done + i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
    done += count;
  }
}

bool SoundMixer::Playing() const { return Voices() > 0; }

std::size_t SoundMixer::Voices() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound != nullptr; }));
}

void SoundMixer::Clear() {
  for (Voice& voice : voices_) voice.sound.reset();
}

}  // namespace lorvane
