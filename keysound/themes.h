#pragma once

#include <array>

#include "app/sound_choices.h"

namespace lorvane {

// A sound theme: its tray item, its folder under <program dir>\sound, its menu caption.
struct Theme {
  SoundItem item;
  const char* folder;
  const char* caption;
};

// In the order a key plays them.
extern const std::array<Theme, 9> kThemes;

}  // namespace lorvane
