// What the capture needs of the system clipboard, so that saving and putting
// back the user's clipboard is plain logic, tested against a fake. Every
// format's data travels as bytes: memory blocks as they are, bitmaps and
// enhanced metafiles in a serialised form the adapter can turn back into a
// handle.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvane {

using ClipboardBytes = std::vector<std::uint8_t>;

// Standard format numbers the logic names (the system's values).
namespace clipboard_format {
inline constexpr unsigned kText = 1;  // CF_TEXT: text in the ANSI code page ending in a NUL
inline constexpr unsigned kBitmap = 2;
inline constexpr unsigned kMetafilePicture = 3;
inline constexpr unsigned kPalette = 9;
inline constexpr unsigned kUnicodeText = 13;  // CF_UNICODETEXT: UTF-16LE ending in a NUL unit
inline constexpr unsigned kEnhancedMetafile = 14;
inline constexpr unsigned kLastStandard = 17;  // CF_DIBV5
inline constexpr unsigned kOwnerDisplay = 0x80;
inline constexpr unsigned kFirstRegistered = 0xC000;
inline constexpr unsigned kLastRegistered = 0xFFFF;
}  // namespace clipboard_format

// How a format's data is held, which decides whether it can be copied.
enum class FormatStorage {
  MemoryBlock,       // a global memory block with no handles inside
  Bitmap,            // CF_BITMAP, a GDI bitmap
  EnhancedMetafile,  // CF_ENHMETAFILE
  NotCopyable,       // handles inside a block, GDI objects, owner-drawn or private data
};
FormatStorage StorageOf(unsigned format);

enum class ClipboardRead { Copied, Unavailable, TooLarge };

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // One attempt; another program may hold the clipboard open.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Changes with every new clipboard content; readable without opening.
  virtual std::uint32_t SequenceNumber() const = 0;
  // The formats on the open clipboard, in the order the system lists them.
  virtual std::vector<unsigned> Formats() = 0;
  // A copy of one copyable format's data, unless it exceeds maxBytes.
  virtual ClipboardRead Read(unsigned format, std::size_t maxBytes, ClipboardBytes& out) = 0;
  // Empties the open clipboard and makes it ours.
  virtual bool Empty() = 0;
  virtual bool Write(unsigned format, const ClipboardBytes& data) = 0;
  virtual unsigned RegisterFormat(const std::string& name) = 0;
};

}  // namespace lorvane
