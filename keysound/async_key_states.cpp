#include "keysound/async_key_states.h"

#include <windows.h>

namespace lorvane {

short AsyncKeyStates::Query(int vk) { return GetAsyncKeyState(vk); }

std::uint32_t SystemInputClock::LastInputMs() {
  LASTINPUTINFO info{sizeof(info), 0};
  // Without an answer, a time that always counts as new input: read every tick.
  if (!GetLastInputInfo(&info)) return GetTickCount();
  return info.dwTime;
}

std::uint32_t SystemInputClock::NowMs() { return GetTickCount(); }

}  // namespace lorvane
