/*
 * Turns the name the key poll reports into a category, and the category into the WAV file name
 * looked up in a theme's folder.
 */
#include "keysound/key_category.h"

#include <cstring>

namespace lorvane {
namespace {

struct NamedKey {
  const char* name;
  KeyCategory category;
};

// These bytes must equal the names in the key table. The numpad separator is named "回车" there too,
// so it plays enter.wav.
constexpr NamedKey kNamedKeys[] = {
    {"空格", KeyCategory::Space},
    {"回车", KeyCategory::Enter},
    {"BackSpace", KeyCategory::Backspace},
    {"Tab", KeyCategory::Tab},
};

}  // namespace

KeyCategory CategoryOf(const char* name) {
  if (name == nullptr || *name == '\0') return KeyCategory::None;
  for (const NamedKey& key : kNamedKeys)
    if (std::strcmp(name, key.name) == 0) return key.category;
  return KeyCategory::Ordinary;
}

const char* SoundFileOf(KeyCategory category) {
  switch (category) {
    case KeyCategory::Space: return "space.wav";
    case KeyCategory::Enter: return "enter.wav";
    case KeyCategory::Backspace: return "backspace.wav";
    case KeyCategory::Tab: return "bell.wav";
    case KeyCategory::Ordinary: return "letter.wav";
    case KeyCategory::None: break;
  }
  return nullptr;
}

}  // namespace lorvane
