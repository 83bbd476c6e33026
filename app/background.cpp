#include "app/background.h"

#include <windows.h>

#include "app/controls.h"
#include "app/embedded.h"
#include "resources/resource_ids.h"
#include "toolkit/win_handles.h"

namespace lorvane {

namespace {

std::wstring Widen(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  UniqueKernelHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return std::nullopt;
  }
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
