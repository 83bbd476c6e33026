#include "keysound/mixing_player.h"

#include <utility>
#include <vector>

#include "keysound/sound_file.h"

namespace lorvane {

namespace {
// Larger files are not read: a minute at the mix rate is far smaller.
constexpr std::uint64_t kMaxFileBytes = 32u << 20;
}  // namespace

void MixingPlayer::Play(const wchar_t* path) {
  std::shared_ptr<const MixSound> sound = SoundOf(path);
  if (!sound || sound->samples.empty()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.Start(std::move(sound));
  }
  output_.Wake();
}

std::shared_ptr<const MixSound> MixingPlayer::SoundOf(const wchar_t* path) {
  const UniqueFileHandle file = OpenSoundFile(path);
  if (!file) {
    cache_.Forget(path);
    return nullptr;
  }
  FileStamp stamp;
  if (!StampOf(file.get(), stamp)) return nullptr;
  if (std::shared_ptr<const MixSound> kept = cache_.Find(path, stamp)) return kept;
  // Read again: a file that does not decode is kept as silence until it changes.
  auto sound = std::make_shared<MixSound>();
  std::vector<std::uint8_t> bytes;
  if (stamp.size <= kMaxFileBytes && ReadWhole(file.get(), stamp.size, bytes))
    *sound = DecodeWav(bytes.data(), bytes.size());
  cache_.Keep(path, stamp, sound);
  return sound;
}

}  // namespace lorvane
