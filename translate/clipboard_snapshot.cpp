/*
 * Saves the clipboard's copyable formats as bytes and later writes them back in the same order.
 * The clipboard must already be open for taking, putting back or reading text, which the scope
 * class arranges with its retries. A snapshot is all or nothing with regard to the size cap, but a
 * format that cannot be read is skipped.
 */
#include "translate/clipboard_snapshot.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "translate/utf16_bytes.h"

namespace lorvane {

namespace cf = clipboard_format;

FormatStorage StorageOf(unsigned format) {
  // Registered formats lie above the last standard number, so they must be accepted before the
  // next test rejects that range.
  if (format >= cf::kFirstRegistered && format <= cf::kLastRegistered) return FormatStorage::MemoryBlock;
  if (format == 0 || format > cf::kLastStandard) return FormatStorage::NotCopyable;  // display, private, GDI ranges
  switch (format) {
    case cf::kBitmap: return FormatStorage::Bitmap;
    case cf::kEnhancedMetafile: return FormatStorage::EnhancedMetafile;
    case cf::kMetafilePicture:  // a block that holds a metafile handle
    case cf::kPalette: return FormatStorage::NotCopyable;
    default: return FormatStorage::MemoryBlock;
  }
}

OpenedClipboard::OpenedClipboard(Clipboard& clipboard, const Pause& pause, OpenRetries retries)
    : clipboard_(clipboard) {
  for (int attempt = 0; attempt < retries.attempts && !open_; ++attempt) {
    // Pauses fall only between attempts: the default 10 attempts of 20 ms wait at most 9 × 20 =
    // 180 ms.
    if (attempt > 0) pause(retries.pauseMs);
    open_ = clipboard_.Open();
  }
}

OpenedClipboard::~OpenedClipboard() {
  if (open_) clipboard_.Close();
}

std::optional<ClipboardSnapshot> ClipboardSnapshot::Take(Clipboard& open, std::size_t cap) {
  std::vector<unsigned> markers;
  for (const char* name : kHistoryMarkingFormats) markers.push_back(open.RegisterFormat(name));

  ClipboardSnapshot snapshot;
  std::size_t total = 0;
  for (unsigned format : open.Formats()) {
    // The markers are written afresh on the way back.
    if (StorageOf(format) == FormatStorage::NotCopyable || std::ranges::count(markers, format)) continue;
    ClipboardBytes data;
    // Each read gets only what is left of the cap: with a cap of 100 and 60 bytes saved, 40. The
    // check below keeps total within cap, so this subtraction cannot wrap.
    switch (open.Read(format, cap - total, data)) {
      case ClipboardRead::TooLarge: return std::nullopt;
      case ClipboardRead::Unavailable: continue;  // its owner could not render it: nothing to keep
      case ClipboardRead::Copied: break;
    }
    total += data.size();
    if (total > cap) return std::nullopt;
    snapshot.saved_.push_back({format, std::move(data)});
  }
  return snapshot;
}

bool ClipboardSnapshot::PutBack(Clipboard& open) const {
  if (!open.Empty()) return false;
  bool all = true;
  // Write stands left of && so that one failure does not skip the remaining formats.
  for (const Saved& saved : saved_) all = open.Write(saved.format, saved.data) && all;
  const ClipboardBytes zero(4, 0);  // a DWORD 0
  for (const char* name : kHistoryMarkingFormats) all = open.Write(open.RegisterFormat(name), zero) && all;
  return all;
}

std::string ClipboardText(Clipboard& open, std::size_t cap) {
  ClipboardBytes data;
  if (open.Read(cf::kUnicodeText, cap, data) != ClipboardRead::Copied) return {};
  return Utf8FromUtf16Le(data);
}

}  // namespace lorvane
