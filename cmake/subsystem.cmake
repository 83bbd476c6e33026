# lorvane_subsystem(<name> <portable sources...>): a subsystem's portable
# library lorvane_<name>_core (no windows.h), built on the toolkit's portable
# part and included from the repository root; on Windows its Win32 side comes
# from the win32.cmake beside the sources.
function(lorvane_subsystem name)
  add_library(lorvane_${name}_core STATIC ${ARGN})
  target_include_directories(lorvane_${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(lorvane_${name}_core PUBLIC lorvane_toolkit_core)
  if(WIN32)
    include(${CMAKE_CURRENT_SOURCE_DIR}/win32.cmake)
  endif()
endfunction()
