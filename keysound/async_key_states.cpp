#include "keysound/async_key_states.h"

#include <windows.h>

namespace lorvane {

short AsyncKeyStates::Query(int vk) { return GetAsyncKeyState(vk); }

}  // namespace lorvane
