// The desktop organizer on a crowded desktop: N matching files on a
// temporary desktop folder, both real workers, the time until both end and
// how many files arrived.
//   lorvane_organizer_bench [files]      (default 10000)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "organizer/desktop_file_system.h"
#include "toolkit/win_handles.h"

using namespace lorvane;

namespace {

// Counts the entries directly in folder that are not directories, which also leaves out "." and
// "..". A folder that can't be searched, such as one that doesn't exist, counts as 0.
int CountFiles(const std::wstring& folder) {
  int count = 0;
  WIN32_FIND_DATAW found;
  UniqueFindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (!search) return 0;
  // FindFirstFileW has already filled found with the first entry, so it is counted before the next
  // is asked for.
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
  } while (FindNextFileW(search.get(), &found));
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring desktop = std::wstring(temp) + L"lorvane-organizer-bench-" + std::to_wstring(GetTickCount());
  CreateDirectoryW(desktop.c_str(), nullptr);
  // The modulus below must match the six kinds. With 10000 files, the first four kinds get 1667
  // each and the last two 1666.
  const wchar_t* kinds[] = {L".txt", L".doc", L".jpg", L".zip", L".mp4", L".ini"};
  for (int i = 0; i < files; ++i) {
    const std::wstring name = desktop + L"\\file" + std::to_wstring(i) + kinds[i % 6];
    // Opened with share mode 0, so each handle has to close at the end of its turn, before the
    // organizer gets to the file.
    UniqueFileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  }
  std::printf("desktop of %d files made\n", CountFiles(desktop));

  DesktopOrganizer organizer([] { return true; },
                             [&] {
                               return SweepPlace{desktop, L""};
                             },
                             [] { return std::make_unique<DesktopFileSystem>(); });
  const DWORD start = GetTickCount();
  organizer.ConfirmOrganizeDesktop();
  // The workers must have ended before the clock is read and the folders are counted, or files
  // still on their way would be missed.
  organizer.WaitForWorkers();
  // Unsigned subtraction keeps the difference right even if the tick count wraps in between.
  const DWORD took = GetTickCount() - start;

  const std::wstring root = desktop + L"\\桌面整理";
  // One folder for each of the six kinds above; the .ini files are looked for in a folder named
  // after their extension.
  const int arrived = CountFiles(root + L"\\文本文件") + CountFiles(root + L"\\文档文件") +
                      CountFiles(root + L"\\图片文件") + CountFiles(root + L"\\压缩文件") +
                      CountFiles(root + L"\\视频文件") + CountFiles(root + L"\\ini");
  std::printf("organized in %lu ms: %d of %d files arrived, %d left on the desktop\n", took, arrived, files,
              CountFiles(desktop));
  std::printf("(the temporary desktop %ls is left for a look; delete it by hand)\n", desktop.c_str());
  return arrived == files ? 0 : 1;
}
