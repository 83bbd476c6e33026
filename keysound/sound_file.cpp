#include "keysound/sound_file.h"

#include <cwchar>

#include "keysound/sound_path.h"

namespace lorvane {

UniqueFileHandle OpenSoundFile(const wchar_t* path) {
  // Past MAX_PATH only the \\?\ form reaches a file on Windows without the
  // long-path opt-in; shorter paths go as they are.
  wchar_t longForm[SoundPath::kCapacity + 8];
  const std::size_t length = std::wcslen(path);
  if (length >= MAX_PATH && length < SoundPath::kCapacity) {
    const bool drive = length > 2 && path[1] == L':' && path[2] == L'\\';
    const bool unc = path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?' && path[2] != L'.';
    if (drive) {
      std::swprintf(longForm, SoundPath::kCapacity + 8, L"\\\\?\\%ls", path);
      path = longForm;
    } else if (unc) {
      std::swprintf(longForm, SoundPath::kCapacity + 8, L"\\\\?\\UNC\\%ls", path + 2);
      path = longForm;
    }
  }
  return UniqueFileHandle(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool StampOf(HANDLE file, FileStamp& stamp) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return false;
  stamp.size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
  stamp.writeTime = std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 | info.ftLastWriteTime.dwLowDateTime;
  return true;
}

bool ReadWhole(HANDLE file, std::uint64_t size, std::vector<std::uint8_t>& bytes) {
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!ReadFile(file, bytes.data() + done, want, &got, nullptr) || got == 0) return false;
    done += got;
  }
  return true;
}

}  // namespace lorvane
