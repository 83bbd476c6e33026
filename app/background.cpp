#include "app/background.h"

#include <windows.h>

#include <memory>

#include "resources/resource_ids.h"
#include "toolkit/controls.h"
#include "toolkit/ui_tasks.h"
#include "toolkit/win_handles.h"

namespace lorvane {

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Consoles, pipes and serial ports are no pictures, and reading them may block.
  if (!file || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size == 0 || size > kMaxBackgroundFileBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  DWORD read = 0;
  // The 32 MiB limit above keeps this cast to DWORD lossless. A short read, as from a file that
  // has just shrunk, counts as failure.
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(size), &read, nullptr) || read != size)
    return std::nullopt;
  return bytes;
}

BackgroundPicture::BackgroundPicture(PictureBox& panel, UiTasks& tasks, int width, int height)
    : panel_(panel), tasks_(tasks), width_(width), height_(height) {}

void BackgroundPicture::ShowDefault() {
  ++latest_;  // a decode still in flight no longer counts
  shownFile_.clear();
  panel_.SetArt(IDR_BACKGROUND);
}

void BackgroundPicture::ShowFile(const std::wstring& path) {
  if (path.empty()) return ShowDefault();
  const unsigned request = ++latest_;
  shownFile_ = path;
  std::weak_ptr<BackgroundPicture*> self = self_;
  UiTasks& tasks = tasks_;
  // The user's picture shows the same part of it at every scale: it is
  // enlarged with the panel by a smooth filter, and only what the scaled
  // panel shows is kept.
  decoders_.Start([self, &tasks, request, path, width = width_, height = height_, scale = panel_.scale()] {
    auto picture = std::make_shared<Picture>();
    if (const auto bytes = ReadPictureFile(path))
      *picture = Picture::FromBytesAtDpi(*bytes, static_cast<unsigned>(scale.dpi), scale.Px(width), scale.Px(height));
    tasks.Post([self, request, picture] {
      const auto alive = self.lock();
      if (!alive || request != (*alive)->latest_) return;
      PictureBox& panel = (*alive)->panel_;
      if (picture->empty())
        panel.SetArt(IDR_BACKGROUND);
      else
        panel.SetPicture(std::move(*picture));
    });
  });
}

void BackgroundPicture::Rescaled() {
  if (!shownFile_.empty()) ShowFile(std::wstring(shownFile_));
}

void BackgroundPicture::Settle() {
  // Workers post their results before they end, so the queue is run only after the wait.
  decoders_.WaitForAll();
  tasks_.RunPending();
}

}  // namespace lorvane
