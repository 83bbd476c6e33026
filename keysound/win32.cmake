# Win32 side: the keyboard's reports and key states, playback, the random-music lists in list boxes.
add_library(lorvane_keysound_win STATIC
  async_key_states.cpp
  keyboard_reports.cpp
  random_music_lists.cpp
  mixing_player.cpp
  sound_file.cpp
  wave_output.cpp
)
target_link_libraries(lorvane_keysound_win PUBLIC lorvane_keysound_core lorvane_toolkit winmm)
