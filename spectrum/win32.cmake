# Win32 side: the bar labels as bar tops and the display's timers.
add_library(lorvane_spectrum_win STATIC
  label_bars.cpp
  bar_display.cpp
)
target_link_libraries(lorvane_spectrum_win PUBLIC lorvane_spectrum_core lorvane_toolkit)
