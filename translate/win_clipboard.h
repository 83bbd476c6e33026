// The system clipboard behind the capture's clipboard interface. Bitmaps
// travel as a packed 32-bit DIB (header, then bottom-up rows), enhanced
// metafiles as their file bytes.
#pragma once
#include <windows.h>

#include <string>

#include "translate/clipboard.h"

namespace lorvane {

class WinClipboard final : public Clipboard {
 public:
  // owner: the window that owns the clipboard after Empty().
  explicit WinClipboard(HWND owner) : owner_(owner) {}
  bool Open() override;
  void Close() override;
  std::uint32_t SequenceNumber() const override;
  std::vector<unsigned> Formats() override;
  ClipboardRead Read(unsigned format, std::size_t maxBytes, ClipboardBytes& out) override;
  bool Empty() override;
  bool Write(unsigned format, const ClipboardBytes& data) override;
  unsigned RegisterFormat(const std::string& name) override;

 private:
  HWND owner_;
};

// Replaces the clipboard with this text as CF_UNICODETEXT, from which Windows
// makes the other text formats for any reader; false when the clipboard
// stayed busy.
bool PutTextOnClipboard(HWND owner, const std::wstring& text);

}  // namespace lorvane
