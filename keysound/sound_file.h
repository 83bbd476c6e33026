// A sound file read by its wide path: no short name, no MAX_PATH limit, and
// never in the way of whoever writes, renames or deletes it meanwhile.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "keysound/sound_cache.h"
#include "toolkit/win_handles.h"

namespace lorvane {

UniqueFileHandle OpenSoundFile(const wchar_t* path);
// The file's size and last write time; false when they cannot be read.
bool StampOf(HANDLE file, FileStamp& stamp);
// The whole file, from its start; false when it cannot be read or is not `size` bytes.
bool ReadWhole(HANDLE file, std::uint64_t size, std::vector<std::uint8_t>& bytes);

}  // namespace lorvane
