#include "app/background.h"

#include <windows.h>

#include "resources/resource_ids.h"
#include "toolkit/controls.h"
#include "toolkit/embedded.h"
#include "toolkit/wide_text.h"
#include "toolkit/win_handles.h"

namespace lorvane {

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  UniqueFileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size == 0 || size > kMaxBackgroundFileBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(size), &read, nullptr) || read != size)
    return std::nullopt;
  return bytes;
}

void ShowDefaultBackground(PictureBox& panel) { panel.SetPicture(EmbeddedFile(IDR_BACKGROUND)); }

void ShowBackgroundFrom(PictureBox& panel, const std::string& path) {
  const auto bytes = ReadPictureFile(path);
  if (!bytes || !panel.SetPicture(*bytes)) ShowDefaultBackground(panel);
}

}  // namespace lorvane
