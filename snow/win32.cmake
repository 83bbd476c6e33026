# Win32 side: the screen's device context and the menu command's start and stop.
add_library(lorvane_snow_win STATIC
  screen_dpi.cpp
  snow_overlay.cpp
)
target_link_libraries(lorvane_snow_win PUBLIC lorvane_snow_core lorvane_toolkit gdi32)
