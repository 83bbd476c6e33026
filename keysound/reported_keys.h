// The key states the key tick reads, made from the keyboard's reports
// instead of the system's shared asynchronous state, whose "pressed since
// the last call" bit any other program polling the keys clears first.
#pragma once
#include <bitset>
#include <cstdint>

#include "keysound/key_detector.h"
#include "keysound/key_report.h"

namespace lorvane {

class ReportedKeys final : public KeyStateSource {
 public:
  // A make whose key was down without a report for this long is a new press:
  // the key's break went where no report follows (the secure desktop of
  // Ctrl+Alt+Del or Win+L). Auto-repeat comes at most a second apart.
  static constexpr std::uint32_t kLostBreakMs = 1500;

  // From the window's report handler, at atMs (GetTickCount): records a key
  // going down or up. Allocates nothing and never waits.
  void Record(const KeyReport& report, std::uint32_t atMs);

  // A fresh press (0x8001, sign-extended) once for a table key that went
  // down since the previous query of it, also when it went up again since:
  // the reports cannot lose a press. 0 otherwise: the tick asks for nothing
  // but fresh presses. Auto-repeat makes of a held key are no new press.
  short Query(int vk) override;

 private:
  std::bitset<256> pressed_;  // by table key
  std::bitset<512> held_;     // by physical key
  std::uint32_t lastMakeMs_[512] = {};
};

}  // namespace lorvane
