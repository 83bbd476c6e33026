/*
 * Joins a program directory, a folder and a file name into one NUL-terminated path in a fixed
 * buffer, and cuts the last component off a path. Both builders empty the result, measure the
 * pieces and copy only when the sum fits, so the copying itself checks no bounds.
 */
#include "keysound/sound_path.h"

#include <initializer_list>

namespace lorvane {

namespace {

template <typename Char>
std::size_t LengthOf(std::initializer_list<std::basic_string_view<Char>> parts) {
  std::size_t length = 0;
  for (auto part : parts) length += part.size();
  return length;
}

template <typename Char>
void Append(SoundPath& out, std::basic_string_view<Char> part) {
  // Narrow characters are widened by value, with no code page involved, which is right for ASCII
  // alone.
  for (Char c : part) out.text[out.length++] = static_cast<wchar_t>(c);
}

}  // namespace

bool BuildSoundPath(SoundPath& out, std::wstring_view programDir, std::wstring_view folder, std::wstring_view file) {
  out.length = 0;
  out.text[0] = L'\0';
  // The >= keeps one unit for the NUL: 519 characters fit, 520 are refused.
  if (LengthOf<wchar_t>({programDir, L"\\sound\\", folder, L"\\", file}) >= SoundPath::kCapacity) return false;
  for (std::wstring_view part : {programDir, std::wstring_view(L"\\sound\\"), folder, std::wstring_view(L"\\"), file})
    Append(out, part);
  out.text[out.length] = L'\0';
  return true;
}

bool BuildSoundPath(SoundPath& out, std::wstring_view programDir, std::string_view asciiFolder,
                    std::string_view asciiFile) {
  out.length = 0;
  out.text[0] = L'\0';
  if (programDir.size() + LengthOf<char>({"\\sound\\", asciiFolder, "\\", asciiFile}) >= SoundPath::kCapacity)
    return false;
  Append(out, programDir);
  for (std::string_view part : {std::string_view("\\sound\\"), asciiFolder, std::string_view("\\"), asciiFile})
    Append(out, part);
  out.text[out.length] = L'\0';
  return true;
}

std::wstring_view LastPathComponent(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L'\\');
  // A path ending in a backslash gives an empty view.
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

}  // namespace lorvane
