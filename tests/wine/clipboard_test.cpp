// The capture's clipboard work on the real clipboard: every kind of content
// the user may have copied comes back byte for byte, marked as none for the
// clipboard history; and the whole capture against a real edit field that
// has a selection, or none.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/wine/test_support.h"
#include "toolkit/win_handles.h"
#include "translate/clipboard_snapshot.h"
#include "translate/selection_capture.h"
#include "translate/win_capture_system.h"
#include "translate/win_clipboard.h"

namespace lorvane {
namespace {

using testing_support::PumpPending;
using testing_support::PumpUntil;

// A hidden window of our own to own the clipboard.
UniqueWindow MakeOwner() {
  // STATIC is a class the system registers itself, so none has to be registered here. A real
  // window is needed because SetClipboardData fails after the clipboard was opened without an
  // owner and then emptied.
  return UniqueWindow(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
}

std::vector<std::uint8_t> Block(const void* bytes, std::size_t size) {
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  return {first, first + size};
}

// The clipboard must be open. It takes movable memory only, and once SetClipboardData succeeds the
// block belongs to the system, so it is not freed here.
void PutBlock(UINT format, const std::vector<std::uint8_t>& data) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size());
  std::memcpy(GlobalLock(block), data.data(), data.size());
  GlobalUnlock(block);
  SetClipboardData(format, block);
}

// The handle still belongs to the clipboard, so the bytes are copied out while it is open.
// GlobalSize may be larger than the size asked for, so the copy can have extra bytes at the end
// and callers compare only the part they know.
std::optional<std::vector<std::uint8_t>> BlockOf(UINT format) {
  HANDLE block = GetClipboardData(format);
  if (!block) return std::nullopt;
  const void* bytes = GlobalLock(block);
  auto copy = Block(bytes, GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

// Reads up to the first NUL, which drops any padding; the block must therefore contain one.
std::string TextOf(const std::vector<std::uint8_t>& block) { return reinterpret_cast<const char*>(block.data()); }

// A 3 × 2 picture with six different pixels, as 32-bit BGRX rows from the top.
constexpr std::uint32_t kPixels[6] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456, 0x00FFFFFF, 0x00000000};

// 32 bits per pixel, rows from the top.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height means the rows run from the top, in the order of kPixels.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap) {
  BITMAPINFO info = TopDown32(3, 2);
  std::vector<std::uint32_t> pixels(6);
  WindowDc screen(nullptr);
  GetDIBits(screen.get(), bitmap, 0, 2, pixels.data(), &info, DIB_RGB_COLORS);
  // The fourth byte of a 32-bit pixel carries no colour and may come back with any value, so it is
  // cleared before comparing.
  for (auto& pixel : pixels) pixel &= 0x00FFFFFF;
  return pixels;
}

// Makes a bitmap in the screen's format, as CF_BITMAP expects. The handle is the caller's until it
// is given to the clipboard.
HBITMAP MakePicture() {
  const BITMAPINFO info = TopDown32(3, 2);
  WindowDc screen(nullptr);
  return CreateDIBitmap(screen.get(), &info.bmiHeader, CBM_INIT, kPixels, &info, DIB_RGB_COLORS);
}

std::vector<std::uint8_t> FileList() {
  DROPFILES header{};
  // The names start right after the header. Each path keeps its own NUL and one more NUL ends the
  // list: 20 bytes of header, 9 and 11 for the paths and 1 for the end make 41.
  header.pFiles = sizeof(header);
  std::vector<std::uint8_t> block = Block(&header, sizeof(header));
  for (const char* path : {"C:\\a.txt", "C:\\b c.doc"}) block.insert(block.end(), path, path + std::strlen(path) + 1);
  block.push_back(0);
  return block;
}

class RealClipboard : public ::testing::Test {
 protected:
  // What a test put on the clipboard (a picture is a GDI object) goes with it.
  void TearDown() override {
    if (!OpenClipboard(owner_.get())) return;
    EmptyClipboard();
    CloseClipboard();
  }
  // Runs fill on the open, emptied clipboard.
  void Fill(const std::function<void()>& fill) {
    ASSERT_TRUE(OpenClipboard(owner_.get()));
    EmptyClipboard();
    fill();
    CloseClipboard();
  }
  // Runs look on the open clipboard.
  void Look(const std::function<void()>& look) {
    ASSERT_TRUE(OpenClipboard(owner_.get()));
    look();
    CloseClipboard();
  }
  static void ExpectHistoryMarks() {
    for (const char* name : kHistoryMarkingFormats) {
      SCOPED_TRACE(name);
      const auto mark = BlockOf(RegisterClipboardFormatA(name));
      ASSERT_TRUE(mark);
      ASSERT_GE(mark->size(), 4u);
      EXPECT_EQ(std::vector<std::uint8_t>(mark->begin(), mark->begin() + 4), std::vector<std::uint8_t>(4, 0));
    }
  }
  // Saves, lets another copy replace the content, puts it back.
  void SaveCopyOverAndPutBack() {
    WinClipboard clipboard(owner_.get());
    std::optional<ClipboardSnapshot> snapshot;
    ASSERT_TRUE(clipboard.Open());
    snapshot = ClipboardSnapshot::Take(clipboard);
    clipboard.Close();
    ASSERT_TRUE(snapshot);
    Fill([] { PutBlock(CF_TEXT, Block("copied", 7)); });
    ASSERT_TRUE(clipboard.Open());
    EXPECT_TRUE(snapshot->PutBack(clipboard));
    clipboard.Close();
  }

  UniqueWindow owner_ = MakeOwner();
};

TEST_F(RealClipboard, TextComesBack) {
  Fill([] { PutBlock(CF_TEXT, Block("原文 text", sizeof("原文 text"))); });
  SaveCopyOverAndPutBack();
  Look([] {
    const auto text = BlockOf(CF_TEXT);
    ASSERT_TRUE(text);
    EXPECT_EQ(TextOf(*text), "原文 text");
    ExpectHistoryMarks();
  });
}

TEST_F(RealClipboard, APictureComesBackPixelForPixel) {
  Fill([] { SetClipboardData(CF_BITMAP, MakePicture()); });
  SaveCopyOverAndPutBack();
  Look([] {
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(PixelsOf(bitmap), std::vector<std::uint32_t>(std::begin(kPixels), std::end(kPixels)));
    // The copy in between was text, so finding none shows that the put-back cleared it instead of
    // adding the picture beside it.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ExpectHistoryMarks();
  });
}

TEST_F(RealClipboard, FilesAndAPrivateFormatComeBackTogether) {
  const UINT privateFormat = RegisterClipboardFormatA("Lorvane Test Private Format");
  const std::vector<std::uint8_t> privateBytes = {0, 1, 2, 0xFE, 0xFF, 'x'};
  Fill([&] {
    PutBlock(CF_HDROP, FileList());
    PutBlock(privateFormat, privateBytes);
  });
  SaveCopyOverAndPutBack();
  Look([&] {
    const auto files = BlockOf(CF_HDROP);
    ASSERT_TRUE(files);
    // Only the length of the original list is compared, because the returned block may be padded.
    EXPECT_EQ(std::vector<std::uint8_t>(files->begin(), files->begin() + FileList().size()), FileList());
    const auto mine = BlockOf(privateFormat);
    ASSERT_TRUE(mine);
    EXPECT_EQ(std::vector<std::uint8_t>(mine->begin(), mine->begin() + privateBytes.size()), privateBytes);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ExpectHistoryMarks();
  });
}

// A top-level edit field in front, holding "hello world" with a selection;
// the capture runs on a worker while this thread serves the field.
class CaptureFromAnEdit : public RealClipboard {
 protected:
  void SetUp() override {
    edit_.reset(CreateWindowExA(WS_EX_TOPMOST, "EDIT", "hello world", WS_POPUP | WS_VISIBLE | WS_BORDER, 200, 200, 300,
                                30, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(edit_);
    SetForegroundWindow(edit_.get());
    SetFocus(edit_.get());
    PumpPending();
    Fill([] { PutBlock(CF_TEXT, Block("before", 7)); });
  }
  std::optional<std::string> Capture() {
    std::atomic<bool> done = false;
    std::optional<std::string> result;
    // The edit field belongs to this thread and handles its messages only while this thread pumps,
    // so a capture run here would wait for a copy that could not happen.
    std::thread worker([&] {
      WinClipboard clipboard(owner_.get());
      WinCaptureSystem system;
      result = CaptureSelection(clipboard, system);
      done = true;
    });
    PumpUntil([&] { return done.load(); }, 10000);
    // The result is read only after the join, when the worker can no longer be writing it.
    worker.join();
    return result;
  }
  std::string ClipboardText() {
    std::string text;
    Look([&] {
      if (const auto block = BlockOf(CF_TEXT)) text = TextOf(*block);
    });
    return text;
  }

  UniqueWindow edit_;
};

TEST_F(CaptureFromAnEdit, TakesTheSelectedWordAndLeavesTheClipboardAsItWas) {
  // Positions count from 0 and the end is exclusive: "hello " takes six characters, so 6 to 11 is
  // "world".
  SendMessageA(edit_.get(), EM_SETSEL, 6, 11);
  EXPECT_EQ(Capture(), "world");
  EXPECT_EQ(ClipboardText(), "before");
}

TEST_F(CaptureFromAnEdit, NoSelectionCopiesNothingAndTakesNothing) {
  SendMessageA(edit_.get(), EM_SETSEL, 3, 3);
  // Windows raises this number whenever the clipboard changes. The text alone could not tell an
  // untouched clipboard from one that was overwritten and put back.
  const DWORD sequence = GetClipboardSequenceNumber();
  EXPECT_EQ(Capture(), std::nullopt);
  EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "the user's clipboard was rewritten";
  EXPECT_EQ(ClipboardText(), "before");
}

}  // namespace
}  // namespace lorvane
