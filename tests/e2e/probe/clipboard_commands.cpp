// Clipboard commands of lvprobe.
//
//   clipboard   -> {"sequence", "owner", "text" (CF_TEXT, null if none), "unicode" (CF_UNICODETEXT, null if none),
//                   "formats": [{"id","name","bytes" (hex of a memory block, null otherwise)}],
//                   "bitmap": null or {"width","height","pixels" (hex of the 32-bit rows, top first)}}
//   clip-put [--text T] [--bitmap W,H,0xRRGGBB] [--private NAME=HEX] [--files PATH;PATH...]
//               empties the clipboard and puts every given format on it -> {"sequence"}

#include "clipboard_commands.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "json_writer.h"

namespace lvprobe {

namespace {

// The clipboard may be held for a moment by the program under test.
void OpenWithRetries() {
  // Tries 100 times, 10 ms apart, so it gives up after about a second.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (OpenClipboard(nullptr)) return;
    Sleep(10);
  }
  Fail("the clipboard stayed busy");
}

// Two lowercase digits per byte, high half first: 0x0A becomes "0a".
std::string Hex(const void* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hex += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
  return hex;
}

std::vector<unsigned char> FromHex(const std::string& hex) {
  // An odd length would leave a lone last digit, which the loop would read as a whole byte.
  if (hex.size() % 2) Usage("odd hex length: " + hex);
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back((unsigned char)std::stoul(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::string FormatName(UINT format) {
  char name[256] = "";
  // Predefined formats have no registered name, so the call returns 0 for them and the number
  // stands in: CF_TEXT, which is 1, becomes "#1".
  if (GetClipboardFormatNameA(format, name, sizeof name)) return name;
  return "#" + std::to_string(format);
}

bool IsMemoryBlock(UINT format) {
  // Registered formats start at 0xC000 and are read as global memory. Formats such as CF_BITMAP
  // hold a GDI handle instead, which GlobalLock and GlobalSize cannot read, so they are left out.
  return format >= 0xC000 || format == CF_TEXT || format == CF_UNICODETEXT || format == CF_OEMTEXT ||
         format == CF_HDROP || format == CF_LOCALE || format == CF_DIB || format == CF_DIBV5;
}

std::string BlockHex(UINT format) {
  // The handle stays the clipboard's property: it is unlocked after reading but not freed.
  HANDLE block = GetClipboardData(format);
  const void* bytes = block ? GlobalLock(block) : nullptr;
  if (!bytes) return "null";
  // GlobalSize may exceed the size first asked for, so the hex can carry extra bytes after the
  // data.
  std::string hex = JsonString(Hex(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  return hex;
}

std::string BitmapJson() {
  auto bitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
  BITMAP facts{};
  if (!bitmap || !GetObjectA(bitmap, sizeof facts, &facts)) return "null";
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = facts.bmWidth;
  // A negative height asks for rows from the top down; a positive one would deliver the bottom row
  // first.
  info.bmiHeader.biHeight = -facts.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  // Rows of 32-bit pixels need no padding, so width times height is exactly the room GetDIBits
  // fills.
  std::vector<DWORD> pixels((size_t)facts.bmWidth * facts.bmHeight);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, (UINT)facts.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // The top byte of a 32-bit pixel carries no colour; clearing it lets equal pictures give equal
  // hex.
  for (DWORD& p : pixels) p &= 0xFFFFFF;
  return JsonObject()
      .Int("width", facts.bmWidth)
      .Int("height", facts.bmHeight)
      .Raw("pixels", JsonString(Hex(pixels.data(), pixels.size() * 4)))
      .Str();
}

void PutBlock(UINT format, const void* data, size_t size) {
  // SetClipboardData wants movable memory. Once it succeeds the system owns the block, so it is
  // not freed here.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  if (!SetClipboardData(format, block)) Fail("SetClipboardData failed for format " + std::to_string(format));
}

void PutBitmap(const std::string& spec) {
  int width = 0, height = 0;
  unsigned color = 0;
  // %x accepts the 0x prefix. Sizes of zero or less are refused before they reach the pixel count
  // below.
  if (std::sscanf(spec.c_str(), "%d,%d,%x", &width, &height, &color) != 3 || width <= 0 || height <= 0)
    Usage("--bitmap W,H,0xRRGGBB");
  const DWORD bgr = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  std::vector<DWORD> pixels((size_t)width * height, bgr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // As with memory blocks, the bitmap belongs to the clipboard after success and must not be
  // deleted here.
  if (!bitmap || !SetClipboardData(CF_BITMAP, bitmap)) Fail("cannot put the bitmap on the clipboard");
}

void PutFiles(const std::string& list) {
  DROPFILES header{};
  // The offset from the block's start to the names, which follow the header directly. The wide
  // flag stays zero, so they are read as single-byte text.
  header.pFiles = sizeof header;
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  // For "a;b" the first round takes "a" and moves start to 2, the second takes "b" up to the end
  // and moves it to 4, past the size of 3, which ends the loop.
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    block += list.substr(start, end - start) + '\0';
    start = end + 1;
  }
  // A second null after the last name's own ends the list: "a;b" is stored as a, null, b, null,
  // null.
  block += '\0';
  PutBlock(CF_HDROP, block.data(), block.size());
}

}  // namespace

void CmdClipboard(const Args& args) {
  args.Need(0, "clipboard");
  // One opening covers formats, texts, bitmap and owner, so no other program can change the
  // content between these reads.
  OpenWithRetries();
  std::vector<std::string> formats;
  // Zero asks for the first format and each format leads to the next, until zero comes back. The
  // clipboard must be open throughout.
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
    formats.push_back(JsonObject()
                          .Int("id", format)
                          .Text("name", FormatName(format))
                          .Raw("bytes", IsMemoryBlock(format) ? BlockHex(format) : "null")
                          .Str());
  std::string text = "null";
  // Windows converts between its text formats on request, so this can succeed even when only
  // Unicode text was put there.
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const char* chars = (const char*)GlobalLock(block)) {
      // Copied before the unlock, after which the pointer may no longer be used.
      text = JsonText(chars);
      GlobalUnlock(block);
    }
  }
  std::string unicode = "null";
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* chars = (const wchar_t*)GlobalLock(block)) {
      unicode = JsonString(Utf8FromWide(chars));
      GlobalUnlock(block);
    }
  }
  const std::string bitmap = BitmapJson();
  // Read before closing, while no other program can take the ownership over.
  const long long owner = HwndId(GetClipboardOwner());
  CloseClipboard();
  Print(JsonObject()
            .Int("sequence", GetClipboardSequenceNumber())
            .Int("owner", owner)
            .Raw("text", text)
            .Raw("unicode", unicode)
            .Raw("formats", JsonArray(formats))
            .Raw("bitmap", bitmap)
            .Str());
}

void CmdClipPut(const Args& args) {
  args.Need(0, "clip-put [--text T] [--bitmap W,H,0xRRGGBB] [--private NAME=HEX] [--files PATH;PATH...]");
  // A window of ours owns the content, as a copying program's would.
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  for (int attempt = 0; attempt < 100 && !OpenClipboard(owner); ++attempt) Sleep(10);
  // The loop ends alike on success and on the last failed try, so asking who holds the clipboard
  // tells them apart.
  if (GetOpenClipboardWindow() != owner) Fail("the clipboard stayed busy");
  // Emptying also makes the window that opened the clipboard its owner, so it comes before every
  // put.
  EmptyClipboard();
  if (args.Has("--text")) {
    const std::string text = args.Get("--text");
    // The extra byte is the terminating null, by which readers of CF_TEXT find the end.
    PutBlock(CF_TEXT, text.c_str(), text.size() + 1);
  }
  if (args.Has("--bitmap")) PutBitmap(args.Get("--bitmap"));
  if (args.Has("--private")) {
    const std::string spec = args.Get("--private");
    const size_t equals = spec.find('=');
    if (equals == std::string::npos) Usage("--private NAME=HEX");
    const auto bytes = FromHex(spec.substr(equals + 1));
    // Registering the same name again yields the same number, so another program finds the block
    // by its name.
    PutBlock(RegisterClipboardFormatA(spec.substr(0, equals).c_str()), bytes.data(), bytes.size());
  }
  if (args.Has("--files")) PutFiles(args.Get("--files"));
  CloseClipboard();
  // Taken after the close, so the number covers every format put above.
  Print(JsonObject().Int("sequence", GetClipboardSequenceNumber()).Str());
}

}  // namespace lvprobe
