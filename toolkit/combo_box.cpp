/*
 * Drives a combo box window through its messages; the items and the selection live in the window,
 * not here.
 */
#include "toolkit/combo_box.h"

namespace lorvane {

void ComboBox::AddItem(const std::wstring& text) {
  SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ComboBox::Count() const {
  const LRESULT count = SendMessageA(window_, CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

int ComboBox::Selected() const { return static_cast<int>(SendMessageA(window_, CB_GETCURSEL, 0, 0)); }

// Windows sends CBN_SELCHANGE only for the user's choices, so selectionChanged does not fire from
// here.
void ComboBox::Select(int index) { SendMessageA(window_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void ComboBox::OnCommand(int notification) {
  if (notification == CBN_SELCHANGE && events.selectionChanged) events.selectionChanged();
}

}  // namespace lorvane
