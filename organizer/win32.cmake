# Win32 side: the organizer's file system, the desktop folder, the confirmation.
add_library(lorvane_organizer_win STATIC
  desktop_file_system.cpp
)
target_link_libraries(lorvane_organizer_win PUBLIC lorvane_organizer_core lorvane_toolkit shell32 user32)
