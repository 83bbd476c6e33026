// The main panel's background: the user's picture file when there is a
// usable one, the embedded default otherwise. Files are read and decoded on
// a worker thread, so a big picture never freezes the window.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/worker_threads.h"

namespace lorvane {

class PictureBox;
class UiTasks;

// No sensible panel picture is bigger than this; larger files are not read.
inline constexpr std::uint64_t kMaxBackgroundFileBytes = 32ull * 1024 * 1024;

// The whole content of a regular file, or nothing when it is missing, a
// directory or a device, unreadable, empty or larger than kMaxBackgroundFileBytes.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::wstring& path);

class BackgroundPicture {
 public:
  // The panel shows at most width × height (design lengths) of its picture,
  // at the panel's scale.
  BackgroundPicture(PictureBox& panel, UiTasks& tasks, int width, int height);

  // Shows the embedded default background now.
  void ShowDefault();
  // Shows the picture at path once it is decoded; the default background when
  // path is empty or the file cannot be read or decoded. Only the latest
  // request is shown, whatever order the decodes finish in.
  void ShowFile(const std::wstring& path);
  // Waits for decodes in flight and shows their result (for tests).
  void Settle();
  // The panel's scale changed: the user's picture is shown again at it (the
  // default artwork follows the panel by itself).
  void Rescaled();

 private:
  PictureBox& panel_;
  UiTasks& tasks_;
  int width_;
  int height_;
  unsigned latest_ = 0;     // user-interface thread only
  std::wstring shownFile_;  // the user's picture asked for last; empty: the default
  // Tasks posted by decoders hold only a weak reference to this: a result
  // arriving after this object is gone is dropped.
  std::shared_ptr<BackgroundPicture*> self_ = std::make_shared<BackgroundPicture*>(this);
  WorkerThreads decoders_;
};

}  // namespace lorvane
