#include "keysound/sound_path.h"

#include <cstring>
#include <initializer_list>

namespace lorvane {

bool BuildSoundPath(SoundPath& out, std::string_view programDir, std::string_view folder, std::string_view file) {
  const std::initializer_list<std::string_view> parts = {programDir, "\\sound\\", folder, "\\", file};
  std::size_t length = 0;
  for (std::string_view part : parts) length += part.size();
  out.length = 0;
  out.text[0] = '\0';
  if (length >= SoundPath::kCapacity) return false;
  for (std::string_view part : parts) {
    std::memcpy(out.text + out.length, part.data(), part.size());
    out.length += part.size();
  }
  out.text[out.length] = '\0';
  return true;
}

std::string_view LastPathComponent(std::string_view path) {
  // GBK: the second byte of a double-byte character may be 0x5C, the code of
  // the backslash, so lead bytes take their trail byte with them.
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte >= 0x81 && byte <= 0xFE)
      ++i;
    else if (byte == '\\')
      start = i + 1;
  }
  return path.substr(start);
}

}  // namespace lorvane
