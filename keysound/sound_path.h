#pragma once

#include <cstddef>
#include <string_view>

namespace lorvane {

// A sound file path in UTF-16, built without the heap.
struct SoundPath {
  static constexpr std::size_t kCapacity = 520;  // UTF-16 units, including the terminating NUL
  wchar_t text[kCapacity] = {};
  std::size_t length = 0;
};

// out ← <programDir>\sound\<folder>\<file>. When it does not fit, out is left
// empty and the result is false. The narrow form takes a theme's folder and
// file name from the tables, which are ASCII.
bool BuildSoundPath(SoundPath& out, std::wstring_view programDir, std::wstring_view folder, std::wstring_view file);
bool BuildSoundPath(SoundPath& out, std::wstring_view programDir, std::string_view asciiFolder,
                    std::string_view asciiFile);

// The text after the last backslash of a path (the whole text when there is
// none): the name a folder or file stands under in the random-music lists.
std::wstring_view LastPathComponent(std::wstring_view path);

}  // namespace lorvane
