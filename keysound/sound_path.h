#pragma once

#include <cstddef>
#include <string_view>

namespace lorvane {

// A sound file path, built without the heap.
struct SoundPath {
  static constexpr std::size_t kCapacity = 520;  // bytes, including the terminating NUL
  char text[kCapacity] = {};
  std::size_t length = 0;
};

// out ← <programDir>\sound\<folder>\<file>. When it does not fit, out is left
// empty and the result is false.
bool BuildSoundPath(SoundPath& out, std::string_view programDir, std::string_view folder, std::string_view file);

// The text after the last backslash of a GBK path (the whole text when there
// is none): the name a folder or file stands under in the random-music lists.
std::string_view LastPathComponent(std::string_view path);

}  // namespace lorvane
