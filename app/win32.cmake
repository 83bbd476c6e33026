# Win32 side of the application shell, as a library so the Wine tests and the
# benchmarks drive the same code as the gadget.
add_library(lorvane_app_win STATIC
  background.cpp
  desk_presence.cpp
  desktop_monitors.cpp
  fade_in.cpp
  gadget.cpp
  layouts.cpp
  main_window.cpp
  panel_views.cpp
  pin_switch.cpp
  settings.cpp
  setting_changes.cpp
  start_with_windows.cpp
  single_instance.cpp
  startup.cpp
  tray_commands.cpp
  translate_window.cpp
  tray_icon.cpp
  tray_icon_keeper.cpp
  tray_menu.cpp
  wake_notices.cpp
)
target_link_libraries(lorvane_app_win PUBLIC
  lorvane_app_core lorvane_toolkit lorvane_keysound_win lorvane_spectrum_win lorvane_snow_win lorvane_organizer_win lorvane_translate_win advapi32 shell32 wtsapi32)

add_executable(Lorvane WIN32 main.cpp $<TARGET_OBJECTS:lorvane_resources>)
target_link_libraries(Lorvane PRIVATE lorvane_app_win)

# The sound library sits beside the exe, where the gadget looks for it.
add_custom_command(TARGET Lorvane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/sound $<TARGET_FILE_DIR:Lorvane>/sound)
# And the translation service with its dictionary, as in the release: the
# gadget of this tree starts its own service from there.
add_dependencies(Lorvane lorvane_translate)
add_custom_command(TARGET Lorvane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:lorvane_translate>
          ${PROJECT_SOURCE_DIR}/service/data/cedict_index.txt $<TARGET_FILE_DIR:Lorvane>)
