#include "keysound/key_report.h"

#include "keysound/key_table.h"

namespace lorvane {
namespace {

constexpr int kShift = 0x10, kControl = 0x11, kMenu = 0x12;
constexpr int kLeftShift = 0xA0, kRightShift = 0xA1, kLeftControl = 0xA2, kRightControl = 0xA3, kLeftMenu = 0xA4,
              kRightMenu = 0xA5;
// The fake keys of E0/E1 sequences (the extra Shift around Print Screen or
// an arrow with Num Lock on, the first half of Pause).
constexpr int kNoKey = 0xFF;
constexpr int kLeftShiftMake = 0x2A, kRightShiftMake = 0x36;

// Raw input gives Shift, Ctrl and Alt as the generic keys; injected input
// may carry a side. The table reads them "either side", as the key states'
// VK_SHIFT, VK_CONTROL and VK_MENU did.
int EitherSide(int vk) {
  switch (vk) {
    case kLeftShift:
    case kRightShift: return kShift;
    case kLeftControl:
    case kRightControl: return kControl;
    case kLeftMenu:
    case kRightMenu: return kMenu;
    default: return vk;
  }
}

}  // namespace

int TableKeyOf(const KeyReport& report) {
  if (report.vkey == kNoKey) return 0;
  // The make code tells the Shifts apart; both are "Shift".
  const bool shiftByMakeCode = !report.e0 && (report.makeCode == kLeftShiftMake || report.makeCode == kRightShiftMake);
  const int vk = shiftByMakeCode ? kShift : EitherSide(report.vkey);
  // The system's virtual key already is what the key states showed: keypad
  // Enter is VK_RETURN, arrows and the keypad without Num Lock are VK_UP and
  // the like (not in the table), the keypad with Num Lock is VK_NUMPADx.
  if (!InKeyTable(vk)) return 0;
  return vk;
}

int PhysicalKeyOf(const KeyReport& report) {
  int vk = report.vkey > 0 && report.vkey < 256 ? report.vkey : 0;
  if (!report.e0 && report.makeCode == kLeftShiftMake) vk = kLeftShift;
  if (!report.e0 && report.makeCode == kRightShiftMake) vk = kRightShift;
  return vk + (report.e0 ? 256 : 0);
}

}  // namespace lorvane
