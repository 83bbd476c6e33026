// The main panel's background: the user's picture file when there is a
// usable one, the embedded default otherwise.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lorvane {

class PictureBox;

// No sensible panel picture is bigger than this; larger files are not read.
inline constexpr std::uint64_t kMaxBackgroundFileBytes = 32ull * 1024 * 1024;

// The whole content of a regular file at a GBK path, or nothing when it is
// missing, a directory, unreadable or larger than kMaxBackgroundFileBytes.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path);

// Shows the embedded default background.
void ShowDefaultBackground(PictureBox& panel);
// Shows the picture at path, falling back to the default background when the
// path is empty or the file cannot be read or decoded.
void ShowBackgroundFrom(PictureBox& panel, const std::string& path);

}  // namespace lorvane
