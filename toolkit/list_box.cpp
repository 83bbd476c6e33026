/*
 * Wraps the list box messages and turns their error results into plain values: a failed count
 * becomes 0, and a bad index gives an empty string, just as an empty item does.
 */
#include "toolkit/list_box.h"

namespace lorvane {

void ListBox::AddItem(const std::wstring& text) {
  SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ListBox::Count() const {
  const LRESULT count = SendMessageW(window_, LB_GETCOUNT, 0, 0);
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::wstring ListBox::ItemText(int index) const {
  const LRESULT length = SendMessageW(window_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length <= 0) return {};
  // LB_GETTEXT also writes a terminating null that the length leaves out, hence one extra
  // character, cut off again afterwards.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(window_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace lorvane
