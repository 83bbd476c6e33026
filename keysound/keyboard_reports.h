// The keyboard's own reports of every key event to a window, also while
// another program has the focus (raw input with RIDEV_INPUTSINK). Every
// registered reader gets every report, so no other program can take a key
// away, as they can the key states' shared "pressed since the last call"
// bit. The reports come as posted WM_INPUT messages: unlike a low-level hook,
// nobody's typing waits for this window.
#pragma once
#include <windows.h>

#include <cstdint>

#include "keysound/key_report.h"
#include "keysound/reported_keys.h"

namespace lorvane {

class KeyboardReports {
 public:
  explicit KeyboardReports(HWND window);
  ~KeyboardReports();
  KeyboardReports(const KeyboardReports&) = delete;
  KeyboardReports& operator=(const KeyboardReports&) = delete;

  // False when the system refused: the keys must then be polled.
  bool Registered() const { return registered_; }

  // Reads a WM_INPUT report (its lParam) into `report` and records its key;
  // false for another device or a report that cannot be read.
  bool Record(HRAWINPUT handle, KeyReport& report);
  // The keys recorded, as the key tick reads them.
  ReportedKeys& keys() { return keys_; }

 private:
  bool registered_ = false;
  ReportedKeys keys_;
};

// Whether more raw input waits in this thread's queue: reports that came
// together with the one at hand, to be named at one tick.
bool MoreReportsQueued();

}  // namespace lorvane
