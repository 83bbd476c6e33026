// Decoded sounds kept by path, each with the size and write time of the file
// it was read from, so only a changed file is decoded again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "keysound/wav_reader.h"

namespace lorvane {

struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t writeTime = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class SoundCache {
 public:
  // The sound kept for path when it was read at this stamp, else null. Allocates nothing.
  std::shared_ptr<const MixSound> Find(std::wstring_view path, const FileStamp& stamp) const;
  // Keeps sound for path in place of what was kept for it.
  void Keep(std::wstring_view path, const FileStamp& stamp, std::shared_ptr<const MixSound> sound);
  // A file that is gone takes its sound with it.
  void Forget(std::wstring_view path);
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<const MixSound> sound;
  };
  std::map<std::wstring, Entry, std::less<>> entries_;
};

}  // namespace lorvane
