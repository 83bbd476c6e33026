#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "keysound/key_category.h"
#include "keysound/key_detector.h"
#include "keysound/key_state_read_gate.h"
#include "keysound/sound_choices.h"
#include "toolkit/random.h"

namespace lorvane {

// An ordered list of names (a list box), in UTF-16.
struct NameList {
  virtual ~NameList() = default;
  virtual int Count() const = 0;
  // Returns the length of item `index`. Only when that length is below
  // `capacity` is the item copied to `out`, NUL-terminated.
  virtual std::size_t TextAt(int index, wchar_t* out, std::size_t capacity) const = 0;
};

// Plays a WAV file once, without waiting for it to end.
struct SoundPlayer {
  virtual ~SoundPlayer() = default;
  virtual void Play(const wchar_t* path) = 0;
};

// The spectrum as the key tick sees it: it starts a key category's pattern.
struct KeystrokeBars {
  virtual ~KeystrokeBars() = default;
  // The spectrum is switched on and the main window is not minimized.
  virtual bool Active() const = 0;
  // Starts the category's bar pattern and returns without waiting for it.
  virtual void Start(KeyCategory category) = 0;
};

// The key-poll tick: names the freshly pressed key and plays what the sound
// menu's check marks ask for.
class KeySound {
 public:
  KeySound(std::wstring programDir, KeyStateSource& keys, const MenuChecks& checks, const NameList& folders,
           const NameList& files, SoundPlayer& player, KeystrokeBars& patterns, RandomSource& random);

  void PlayKeySound();
  // From now on the poll reads the keys only when the gate lets it.
  void GateWith(KeyStateReadGate& gate) { gate_ = &gate; }

 private:
  void PlayThemeSounds(KeyCategory category);
  void PlayRandomMusic();
  void PlayFile(std::wstring_view folder, std::wstring_view file);

  std::wstring programDir_;
  KeyStateSource& keys_;
  const MenuChecks& checks_;
  const NameList& folders_;
  const NameList& files_;
  SoundPlayer& player_;
  KeystrokeBars& patterns_;
  RandomSource& random_;
  KeyStateReadGate* gate_ = nullptr;
};

}  // namespace lorvane
