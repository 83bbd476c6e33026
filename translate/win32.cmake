# Win32 side: code pages, the WinINet client, translations on worker threads.
add_library(lorvane_translate_win STATIC
  code_pages.cpp
  http_client.cpp
  local_service.cpp
  translator.cpp
)
target_link_libraries(lorvane_translate_win PUBLIC lorvane_translate_core lorvane_toolkit wininet ws2_32)
