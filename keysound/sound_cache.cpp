#include "keysound/sound_cache.h"

#include <utility>

namespace lorvane {

std::shared_ptr<const MixSound> SoundCache::Find(std::wstring_view path, const FileStamp& stamp) const {
  const auto found = entries_.find(path);
  if (found == entries_.end() || !(found->second.stamp == stamp)) return nullptr;
  return found->second.sound;
}

void SoundCache::Keep(std::wstring_view path, const FileStamp& stamp, std::shared_ptr<const MixSound> sound) {
  const auto found = entries_.find(path);
  if (found != entries_.end()) {
    found->second = Entry{stamp, std::move(sound)};
    return;
  }
  entries_.emplace(std::wstring(path), Entry{stamp, std::move(sound)});
}

void SoundCache::Forget(std::wstring_view path) {
  const auto found = entries_.find(path);
  if (found != entries_.end()) entries_.erase(found);
}

}  // namespace lorvane
