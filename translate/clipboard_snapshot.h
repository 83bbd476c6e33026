// A copy of everything copyable on the clipboard, put back after the
// capture's Ctrl+C, and the clipboard opened with retries: another program
// often holds it open for a moment right after its own copy.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "translate/clipboard.h"

namespace lorvane {

// Beyond this many bytes in all, the clipboard is not saved (and so not
// touched at all): better no capture than a clipboard that comes back cut.
inline constexpr std::size_t kSnapshotByteCap = 48u * 1024 * 1024;

// Registered formats that keep a content out of the clipboard history and
// the cloud clipboard when they hold the 32-bit value 0.
inline constexpr const char* kHistoryMarkingFormats[] = {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"};

struct OpenRetries {
  int attempts = 10;
  int pauseMs = 20;
};

// The clipboard, open for the lifetime of the scope when the open succeeded
// within the retries.
class OpenedClipboard {
 public:
  using Pause = std::function<void(int milliseconds)>;
  OpenedClipboard(Clipboard& clipboard, const Pause& pause, OpenRetries retries = {});
  ~OpenedClipboard();
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  Clipboard& clipboard_;
  bool open_ = false;
};

class ClipboardSnapshot {
 public:
  struct Saved {
    unsigned format;
    ClipboardBytes data;
  };

  // Copies every copyable format of the open clipboard; nothing when they
  // hold more than cap bytes together.
  static std::optional<ClipboardSnapshot> Take(Clipboard& open, std::size_t cap = kSnapshotByteCap);

  // Empties the open clipboard, puts every saved format back and marks the
  // content as none for the clipboard history. False when a write failed.
  bool PutBack(Clipboard& open) const;

  const std::vector<Saved>& saved() const { return saved_; }

 private:
  std::vector<Saved> saved_;
};

// The Unicode text of the open clipboard up to its first NUL, as UTF-8; empty
// when there is none. Windows makes it from any text format a program put there.
std::string ClipboardText(Clipboard& open, std::size_t cap = kSnapshotByteCap);

}  // namespace lorvane
