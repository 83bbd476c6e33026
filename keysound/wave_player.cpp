#include "keysound/wave_player.h"

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

namespace lorvane {

void WavePlayer::Play(const wchar_t* path) { PlaySoundW(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT); }

}  // namespace lorvane
