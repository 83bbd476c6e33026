#pragma once

namespace lorvane {

// What a key sounds like: four keys have their own sound, the rest are ordinary.
enum class KeyCategory { None, Space, Enter, Backspace, Tab, Ordinary };

// Exact byte comparison with the key names; "" (or null) is None.
KeyCategory CategoryOf(const char* name);

// The theme file a category plays ("letter.wav" for ordinary keys); null for None.
const char* SoundFileOf(KeyCategory category);

}  // namespace lorvane
