# Win32 side: the WinINet client, translations on worker threads,
# the clipboard, the mouse hook, the capture's desktop and the popup's behaviour.
add_library(lorvane_translate_win STATIC
  cancellable_exchange.cpp
  http_client.cpp
  own_service.cpp
  piped_process.cpp
  timed_snapshot.cpp
  selection_hook.cpp
  translate_popup.cpp
  translator.cpp
  win_capture_system.cpp
  win_clipboard.cpp
  win_integrity.cpp
)
target_link_libraries(lorvane_translate_win PUBLIC lorvane_translate_core lorvane_toolkit wininet ws2_32 bcrypt)
