// One gadget per session: a named event held by the first copy for its
// whole life, and a property on its main window by which a later copy finds
// it and brings it forward before leaving.
#pragma once
#include <windows.h>

#include <cstdint>

#include "toolkit/win_handles.h"

namespace lorvane {

// Identifies a running gadget: the name of its event object and of the window
// property on its main window, and the value that property must hold.
struct InstanceIdentity {
  const char* guardName;
  std::uint32_t marker;
};

inline constexpr char InstanceGuardName[] = "6C1F7E2A-93B4-4D0E-A5C8-2F7B19D4E630";
inline constexpr std::uint32_t InstanceMarker = 0x4C6F7276u;  // "Lorv"
inline constexpr InstanceIdentity kLorvaneIdentity{InstanceGuardName, InstanceMarker};

// The event of that name, made or opened: the first copy keeps it until it
// ends, which marks it as the running one.
class InstanceGuard {
 public:
  explicit InstanceGuard(const char* name);
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // False when another copy made the event first, also when it may not be
  // opened (made by a copy running elevated).
  bool first() const { return first_; }

 private:
  UniqueKernelHandle event_;
  bool first_ = false;
};

// Restores (if minimized) and brings forward the first top-level window whose
// property name holds marker.
void ActivateRunningInstance(const char* name, std::uint32_t marker);
void MarkInstanceWindow(HWND window, const char* name, std::uint32_t marker);

}  // namespace lorvane
