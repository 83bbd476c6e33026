#include "tests/wine/test_support.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace lorvane::testing_support {

std::string UniqueGuardName() {
  static std::atomic<int> counter{0};
  char name[64];
  // The process id separates test runs, the counter separates calls within one. The text takes 48
  // characters and its terminator, within the 64.
  wsprintfA(name, "LorvaneTest-%08lX-%04X-0000-0000-%012X", GetCurrentProcessId(), counter.fetch_add(1) & 0xFFFF,
            GetTickCount());
  return name;
}

std::vector<std::uint8_t> MakeBmp(int width, int height, std::uint32_t argb) {
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  // Four bytes a pixel, so rows need no padding: 20 x 10 gives 800 bytes, and 854 with the 14 and
  // 40 bytes of headers.
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(width * height * 4);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + pixelBytes;
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  std::vector<std::uint8_t> bytes(file.bfSize);
  std::memcpy(bytes.data(), &file, sizeof(file));
  std::memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
  for (std::uint32_t i = 0; i < pixelBytes; i += 4) std::memcpy(bytes.data() + file.bfOffBits + i, &argb, 4);
  return bytes;
}

TempDir::TempDir() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  path_ = std::string(base) + UniqueGuardName();
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempDir::~TempDir() {
  for (const std::string& file : files_) {
    // DeleteFileA refuses a read-only file, so the attribute is cleared first. RemoveDirectoryA
    // covers a path that has become a folder; anything left inside would keep the outer folder
    // from being removed.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(file.c_str());
    RemoveDirectoryA(file.c_str());
  }
  RemoveDirectoryA(path_.c_str());
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  std::string file = path_ + "\\" + name;
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(handle);
  files_.push_back(file);
  return file;
}

StartedGadget::StartedGadget(InformUser inform)
    : guard_(UniqueGuardName()),
      instance_(guard_.c_str()),
      // Message boxes would wait for a user; a test records them instead.
      gadget_(Gadget::Make(GetModuleHandleA(nullptr), {.inform = inform ? std::move(inform) : [](const char*) {}})) {
  if (gadget_) gadget_->Start({guard_.c_str(), kMarker});
}

void PumpPending() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (true) {
    // Pumps and asks done() before looking at the clock, so even a timeout of 0 gets one full
    // round.
    PumpPending();
    if (done()) return true;
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    // Wakes at the next message, or soon enough to see what another thread did.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(5, timeoutMs - elapsed), QS_ALLINPUT);
  }
}

void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

}  // namespace lorvane::testing_support
