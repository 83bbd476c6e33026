/*
 * Carries clipboard contents between the system's handles and plain byte vectors. Read and Write
 * both let StorageOf decide how a format is held, and refuse one that can't be copied. Reading,
 * listing, emptying and writing need the clipboard open, and Empty comes before the first Write,
 * since it makes the window given to Open the owner. What is read stays the clipboard's and is
 * copied; a handle that is written passes to the clipboard once it is accepted.
 */
#include "translate/win_clipboard.h"

#include <cstring>

#include "toolkit/win_handles.h"
#include "translate/clipboard_snapshot.h"

namespace lorvane {

namespace {

// The size is checked before anything is copied. GlobalSize may round up, so the copy can hold
// some bytes past the data the owner put there.
ClipboardRead ReadMemoryBlock(HANDLE block, std::size_t maxBytes, ClipboardBytes& out) {
  const SIZE_T size = GlobalSize(block);
  if (size > maxBytes) return ClipboardRead::TooLarge;
  const void* bytes = GlobalLock(block);
  if (!bytes) return ClipboardRead::Unavailable;
  out.assign(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + size);
  GlobalUnlock(block);
  return ClipboardRead::Copied;
}

ClipboardRead ReadBitmap(HBITMAP bitmap, std::size_t maxBytes, ClipboardBytes& out) {
  BITMAP facts{};
  if (!GetObjectA(bitmap, sizeof(facts), &facts) || facts.bmWidth <= 0 || facts.bmHeight <= 0)
    return ClipboardRead::Unavailable;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = facts.bmWidth;
  // A positive height asks for bottom-up rows.
  header.biHeight = facts.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // A 100 by 50 bitmap needs 100 * 4 * 50 = 20000 bytes of rows, 20040 with the header. Rows of
  // 32-bit pixels end on a four-byte boundary by themselves, so there is no padding to add.
  const std::size_t rows = static_cast<std::size_t>(facts.bmWidth) * 4 * static_cast<std::size_t>(facts.bmHeight);
  if (sizeof(header) + rows > maxBytes) return ClipboardRead::TooLarge;
  out.resize(sizeof(header) + rows);
  std::memcpy(out.data(), &header, sizeof(header));
  WindowDc screen(nullptr);
  // GetDIBits reads the wanted layout from the header already copied into out. Uncompressed 32-bit
  // pixels have no colour table, so the rows can follow the header directly.
  auto* info = reinterpret_cast<BITMAPINFO*>(out.data());
  if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(facts.bmHeight), out.data() + sizeof(header), info,
                DIB_RGB_COLORS) == 0)
    return ClipboardRead::Unavailable;
  return ClipboardRead::Copied;
}

ClipboardRead ReadEnhancedMetafile(HENHMETAFILE metafile, std::size_t maxBytes, ClipboardBytes& out) {
  // Without a buffer the call only reports the size, which is checked before memory is taken.
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  if (size == 0) return ClipboardRead::Unavailable;
  if (size > maxBytes) return ClipboardRead::TooLarge;
  out.resize(size);
  GetEnhMetaFileBits(metafile, size, out.data());
  return ClipboardRead::Copied;
}

bool WriteMemoryBlock(unsigned format, const ClipboardBytes& data) {
  // SetClipboardData wants moveable memory. Until it succeeds the block is ours, and UniqueGlobal
  // frees it on an early return.
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, data.size()));
  if (!block) return false;
  if (void* bytes = GlobalLock(block.get())) {
    if (!data.empty()) std::memcpy(bytes, data.data(), data.size());
    GlobalUnlock(block.get());
  }
  if (!SetClipboardData(format, block.get())) return false;
  block.release();  // the clipboard's now
  return true;
}

// Expects the layout ReadBitmap makes, with the rows right behind the header. Data shorter than a
// header has no dimensions to read and is refused.
bool WriteBitmap(const ClipboardBytes& data) {
  if (data.size() < sizeof(BITMAPINFOHEADER)) return false;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(data.data());
  WindowDc screen(nullptr);
  UniqueBitmap bitmap(CreateDIBitmap(screen.get(), &info->bmiHeader, CBM_INIT, data.data() + sizeof(BITMAPINFOHEADER),
                                     info, DIB_RGB_COLORS));
  if (!bitmap || !SetClipboardData(CF_BITMAP, bitmap.get())) return false;
  // The clipboard owns the bitmap now; deleting it here would leave the clipboard with a dead
  // handle.
  bitmap.release();
  return true;
}

bool WriteEnhancedMetafile(const ClipboardBytes& data) {
  UniqueEnhMetafile metafile(SetEnhMetaFileBits(static_cast<UINT>(data.size()), data.data()));
  if (!metafile || !SetClipboardData(CF_ENHMETAFILE, metafile.get())) return false;
  metafile.release();
  return true;
}

}  // namespace

bool WinClipboard::Open() { return OpenClipboard(owner_) != FALSE; }

void WinClipboard::Close() { CloseClipboard(); }

std::uint32_t WinClipboard::SequenceNumber() const { return GetClipboardSequenceNumber(); }

std::vector<unsigned> WinClipboard::Formats() {
  std::vector<unsigned> formats;
  // Zero asks for the first format and is also the answer after the last one. The order is kept as
  // the clipboard lists it.
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
    formats.push_back(format);
  return formats;
}

ClipboardRead WinClipboard::Read(unsigned format, std::size_t maxBytes, ClipboardBytes& out) {
  const FormatStorage storage = StorageOf(format);
  // Decided before GetClipboardData, so that an owner is not made to render a format that couldn't
  // be copied anyway.
  if (storage == FormatStorage::NotCopyable) return ClipboardRead::Unavailable;
  HANDLE data = GetClipboardData(format);
  if (!data) return ClipboardRead::Unavailable;
  switch (storage) {
    case FormatStorage::MemoryBlock: return ReadMemoryBlock(data, maxBytes, out);
    case FormatStorage::Bitmap: return ReadBitmap(static_cast<HBITMAP>(data), maxBytes, out);
    case FormatStorage::EnhancedMetafile: return ReadEnhancedMetafile(static_cast<HENHMETAFILE>(data), maxBytes, out);
    case FormatStorage::NotCopyable: break;
  }
  return ClipboardRead::Unavailable;
}

bool WinClipboard::Empty() { return EmptyClipboard() != FALSE; }

bool WinClipboard::Write(unsigned format, const ClipboardBytes& data) {
  switch (StorageOf(format)) {
    case FormatStorage::MemoryBlock: return WriteMemoryBlock(format, data);
    case FormatStorage::Bitmap: return WriteBitmap(data);
    case FormatStorage::EnhancedMetafile: return WriteEnhancedMetafile(data);
    case FormatStorage::NotCopyable: break;
  }
  return false;
}

// Registering a name again gives the same number, in any program of the session.
unsigned WinClipboard::RegisterFormat(const std::string& name) { return RegisterClipboardFormatA(name.c_str()); }

bool PutTextOnClipboard(HWND owner, const std::wstring& text) {
  WinClipboard clipboard(owner);
  OpenedClipboard open(clipboard, [](int ms) { Sleep(static_cast<DWORD>(ms)); });
  if (!open || !clipboard.Empty()) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.c_str());
  // The extra unit takes in the closing NUL that CF_UNICODETEXT needs: "abc" is written as (3 + 1)
  // * 2 = 8 bytes.
  return clipboard.Write(CF_UNICODETEXT, ClipboardBytes(bytes, bytes + (text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace lorvane
