// What the user pressed while a capture runs, so that the capture can tell
// its own copy from the user's. Watched only from the gesture to the
// capture's end; fed from the low-level hooks' thread with every key and
// button press that the capture did not send itself; read by the capture's
// worker.
#pragma once
#include <atomic>
#include <cstdint>

namespace lorvane {

// Times on the capture's clock (milliseconds); 0 for never.
struct UserInput {
  bool watched = false;     // keys are watched: without that nothing is known of them
  std::int64_t keyMs = 0;   // the latest key press
  std::int64_t anyMs = 0;   // the latest key or mouse-button press
  std::int64_t copyMs = 0;  // the latest that may have copied: Ctrl+C, Ctrl+Insert,
                            // Ctrl+X, Shift+Delete, or a button (a menu's Copy)
};

// dwExtraInfo of the keys a capture sends, so the watch knows them as ours.
inline constexpr std::uintptr_t kCaptureKeysTag = 0x4C56'4B43;  // "LVKC"

class UserInputWatch {
 public:
  // The hooks' thread. vk as Windows numbers virtual keys.
  void Key(unsigned vk, bool down, std::int64_t nowMs);
  void Button(std::int64_t nowMs);
  void SetWatched(bool watched);

  // Any thread.
  UserInput Last() const;

 private:
  bool ctrl_ = false, shift_ = false;  // held, as the watched keys tell (the hooks' thread alone)
  std::atomic<bool> watched_{false};
  std::atomic<std::int64_t> keyMs_{0}, anyMs_{0}, copyMs_{0};
};

}  // namespace lorvane
