#include "keysound/wave_player.h"

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include "keysound/sound_path.h"

namespace lorvane {

namespace {

// Whether the ANSI code page holds every character of path.
bool AnsiHolds(const wchar_t* path) {
  char bytes[SoundPath::kCapacity * 2];
  BOOL lost = FALSE;
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, bytes, sizeof(bytes), nullptr, &lost) > 0 && !lost;
}

}  // namespace

void WavePlayer::Play(const wchar_t* path) {
  // Some winmm file readers (Wine's among them) open the name through the
  // ANSI code page; where it cannot hold the name, the file's short name,
  // which is plain ASCII, still reaches the file. Windows' own reader takes
  // the wide name, and a volume without short names keeps it too.
  wchar_t shortPath[SoundPath::kCapacity];
  if (!AnsiHolds(path)) {
    const DWORD length = GetShortPathNameW(path, shortPath, SoundPath::kCapacity);
    if (length > 0 && length < SoundPath::kCapacity) path = shortPath;
  }
  PlaySoundW(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace lorvane
