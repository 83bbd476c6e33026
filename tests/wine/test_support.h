// Helpers shared by the Wine tests: unique instance names, temporary files
// and small image files made on the spot.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/gadget.h"

namespace lorvane::testing_support {

// A guard name no other test (or running gadget) uses.
std::string UniqueGuardName();

// A UTF-8 literal as the narrow text the popup and the service take.
inline std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// A 32-bit BMP file of the given size, filled with one colour.
std::vector<std::uint8_t> MakeBmp(int width, int height, std::uint32_t argb);

// A folder under %TEMP% removed with its files at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::string path_;
  mutable std::vector<std::string> files_;
};

// The gadget built and started as at start-up, under a guard name of its
// own which it holds like the running copy.
class StartedGadget {
 public:
  // Message boxes go to inform; none is shown.
  explicit StartedGadget(InformUser inform = {});
  Gadget& gadget() { return *gadget_; }
  GadgetParts parts() { return gadget_->parts(); }
  HWND handle() const { return gadget_->Handle(); }
  MainControls& ui() { return parts().window.ui(); }
  bool setUp() const { return gadget_ != nullptr; }
  const std::string& guard() const { return guard_; }
  static constexpr std::uint32_t kMarker = 0x1234u;

 private:
  std::string guard_;
  InstanceGuard instance_;
  std::unique_ptr<Gadget> gadget_;
};

// Dispatches whatever is pending for this thread.
void PumpPending();
// Dispatches this thread's messages until done() holds, checking it at least
// every 5 ms, for at most timeoutMs; true when done() held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Dispatches this thread's messages (its timers too) for milliseconds.
void PumpFor(DWORD milliseconds);

}  // namespace lorvane::testing_support
