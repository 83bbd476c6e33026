#include "keysound/key_sound.h"

#include <utility>

#include "keysound/sound_path.h"

namespace lorvane {
namespace {

constexpr std::size_t kNameCapacity = 260;

// One uniformly picked entry of `list`, or an empty view when the list is
// empty or the entry does not fit `buffer`.
std::wstring_view PickName(const NameList& list, RandomSource& random, wchar_t (&buffer)[kNameCapacity]) {
  const int count = list.Count();
  if (count <= 0) return {};
  const std::size_t length = list.TextAt(random.Uniform(0, count - 1), buffer, kNameCapacity);
  // 259 characters is the longest name that fits with its NUL; from 260 on TextAt has copied
  // nothing and the buffer is uninitialized.
  if (length >= kNameCapacity) return {};
  return {buffer, length};
}

}  // namespace

KeySound::KeySound(std::wstring programDir, KeyStateSource& keys, const MenuChecks& checks, const NameList& folders,
                   const NameList& files, SoundPlayer& player, KeystrokeBars& patterns, RandomSource& random)
    : programDir_(std::move(programDir)),
      keys_(keys),
      checks_(checks),
      folders_(folders),
      files_(files),
      player_(player),
      patterns_(patterns),
      random_(random) {}

void KeySound::PlayKeySound() {
  if (gate_ && !gate_->ShouldRead()) return;
  const char* name = DetectPressedKey(keys_);
  // The keys are read before the mute mark is looked at, so a muted tick still uses up its
  // presses.
  if (*name == '\0' || checks_.IsChecked(SoundItem::Mute)) return;

  const KeyCategory category = CategoryOf(name);
  PlayThemeSounds(category);
  if (category == KeyCategory::Ordinary && checks_.IsChecked(SoundItem::RandomMusic)) PlayRandomMusic();
  if (patterns_.Active()) patterns_.Start(category);
}

void KeySound::PlayThemeSounds(KeyCategory category) {
  for (const SoundChoice* theme : ThemesInPlayOrder())
    if (checks_.IsChecked(theme->item)) {
      SoundPath path;
      // The file name is not null here: an empty key name returned earlier, so the category is not
      // None.
      if (BuildSoundPath(path, programDir_, theme->folder, SoundFileOf(category))) player_.Play(path.text);
    }
}

void KeySound::PlayRandomMusic() {
  // Reseeded at every key from a nanosecond clock, so keys typed close
  // together still pick independently.
  random_.Reseed();
  wchar_t folder[kNameCapacity];
  wchar_t file[kNameCapacity];
  const std::wstring_view folderName = PickName(folders_, random_, folder);
  const std::wstring_view fileName = PickName(files_, random_, file);
  if (folderName.empty() || fileName.empty()) return;
  PlayFile(folderName, fileName);
}

void KeySound::PlayFile(std::wstring_view folder, std::wstring_view file) {
  SoundPath path;
  if (BuildSoundPath(path, programDir_, folder, file)) player_.Play(path.text);
}

}  // namespace lorvane
