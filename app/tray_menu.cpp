/*
 * Builds the tray menu from its design table and reads and writes check marks in the Windows menu
 * itself, with no copy kept beside it. The SoundItem overloads translate to a command and share
 * the TrayCommand ones.
 */
#include "app/tray_menu.h"

#include "app/layouts.h"
#include "toolkit/wide_text.h"

namespace lorvane {

bool TrayMenu::IsChecked(SoundItem item) const { return IsChecked(CommandOf(item)); }

void TrayMenu::SetChecked(SoundItem item, bool checked) { SetChecked(CommandOf(item), checked); }

TrayMenu::TrayMenu() : root_(CreatePopupMenu()) {
  HMENU submenu = nullptr;
  for (const MenuEntryDesign& entry : TrayMenuDesign()) {
    // Entries below level 1 go into the submenu created last, so the design must list them after
    // their submenu entry. The target is picked before a new submenu replaces that handle.
    HMENU into = entry.level == 1 ? root_.get() : submenu;
    switch (entry.kind) {
      case MenuEntryKind::Submenu:
        submenu = CreatePopupMenu();
        AppendMenuW(into, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), DesignText(entry.caption).c_str());
        break;
      case MenuEntryKind::Separator: AppendMenuW(into, MF_SEPARATOR, 0, nullptr); break;
      case MenuEntryKind::Item:
        AppendMenuW(into, MF_STRING | (entry.checked ? MF_CHECKED : MF_UNCHECKED), static_cast<UINT_PTR>(entry.command),
                    DesignText(entry.caption).c_str());
        break;
    }
  }
}

bool TrayMenu::IsChecked(TrayCommand command) const {
  const UINT state = GetMenuState(root_.get(), static_cast<UINT>(command), MF_BYCOMMAND);
  // An unknown command yields -1, which has all bits set and would otherwise read as checked.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void TrayMenu::SetChecked(TrayCommand command, bool checked) {
  CheckMenuItem(root_.get(), static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TrayMenu::Show(HWND owner, POINT at) const {
  SetForegroundWindow(owner);
  // This call returns only once the menu has closed, so the null message is posted after that.
  TrackPopupMenu(root_.get(), TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_BOTTOMALIGN, at.x, at.y, 0, owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace lorvane
