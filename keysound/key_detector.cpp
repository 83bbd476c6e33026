/*
 * Reads all table keys into an array first, then tests them in order.
 */
#include "keysound/key_detector.h"

#include <array>

#include "keysound/key_table.h"

namespace lorvane {

// 0x8001 is -32768 + 1; a key merely held gives -32768 and fails.
bool IsFreshPress(int state) { return state == -32767; }

const char* DetectPressedKey(KeyStateSource& keys) {
  std::array<short, 256> stateOf{};  // indexed by virtual-key code
  for (int vk : kKeyQueryOrder) stateOf[vk] = keys.Query(vk);
  for (const KeyName& key : kKeyTestOrder)
    if (IsFreshPress(stateOf[key.vk])) return key.name;
  return "";
}

}  // namespace lorvane
