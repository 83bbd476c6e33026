// One key event as the keyboard reports it (raw input's RAWKEYBOARD), and
// the key of the key table it stands for. Every reader of raw input gets
// every report, so no other program can take a key away.
#pragma once

namespace lorvane {

struct KeyReport {
  int vkey = 0;            // the virtual key the system made of it (0xFF: no key)
  int makeCode = 0;        // the scan code; 0 for keys injected by virtual key alone
  bool e0 = false;         // the scan code's E0 prefix: the twin of a main-block key
  bool breakCode = false;  // the key went up
};

// The table's virtual key for the report, named as the poll of the key
// states named it; 0 for a key the table does not hold.
int TableKeyOf(const KeyReport& report);

// The physical key (0..511): twins that share a table key (left and right
// Shift, Ctrl or Alt, the two Enters) are different keys here, so one held
// while the other goes down is still a press.
int PhysicalKeyOf(const KeyReport& report);

}  // namespace lorvane
