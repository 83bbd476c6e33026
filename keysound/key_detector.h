#pragma once

namespace lorvane {

// The asynchronous key state of one virtual key (GetAsyncKeyState).
struct KeyStateSource {
  virtual ~KeyStateSource() = default;
  virtual short Query(int vk) = 0;
};

// A key that is down now and went down since the previous query, and nothing
// else: the 16 bits 0x8001, sign-extended.
bool IsFreshPress(int state);

// Reads the states of all table keys (every read consumes the key's
// pressed-since-last-query bit), then names the first fresh press in test
// order. Returns a name from the key table, or "" when there is none.
// Allocates nothing.
const char* DetectPressedKey(KeyStateSource& keys);

}  // namespace lorvane
