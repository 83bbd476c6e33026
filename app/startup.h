// Process start-up: the single-instance guard and the window shape helpers.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lorvane {

// Identifies a running gadget: the name of its event object and of the window
// property on its main window, and the value that property must hold.
inline constexpr char InstanceGuardName[] = "6C1F7E2A-93B4-4D0E-A5C8-2F7B19D4E630";
inline constexpr std::uint32_t InstanceMarker = 0x4C6F7276u;  // "Lorv"

// True when an event object of that name already exists in this session,
// also when it may not be opened (made by a copy running elevated). The
// first instance keeps its event open for the life of the process.
bool IsAlreadyRunning(const char* name);
// Restores (if minimized) and brings forward the first top-level window whose
// property name holds marker.
void ActivateRunningInstance(const char* name, std::uint32_t marker);
void MarkInstanceWindow(HWND window, const char* name, std::uint32_t marker);

// Rounded-rectangle window region with an ellipse × ellipse corner.
void ApplyRoundedRegion(HWND window, int ellipse);

// Runs the gadget: start-up, message loop; returns the exit code.
int RunLorvane(HINSTANCE instance);

}  // namespace lorvane
