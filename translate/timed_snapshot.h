// Saving the clipboard within a time bound. Reading a delay-rendered format
// makes the system ask its owner to render it and wait for the answer, for as
// long as the owner takes: no call can be given a time-out, and only the
// thread that opened the clipboard may read it. So the save runs on a helper
// thread of its own, and the capture waits for it only so long; when the
// helper is still held by an owner then, the capture is given up (the
// clipboard untouched) and the helper's copy is dropped once it is done.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "toolkit/joinable_thread.h"
#include "translate/clipboard_snapshot.h"

namespace lorvane {

class TimedSnapshot {
 public:
  // owner: the window the clipboard is opened with.
  explicit TimedSnapshot(HWND owner) : owner_(owner) {}
  // Waits for a helper still held by an owner.
  ~TimedSnapshot() = default;
  TimedSnapshot(const TimedSnapshot&) = delete;
  TimedSnapshot& operator=(const TimedSnapshot&) = delete;

  // The clipboard saved within budgetMs, or nothing (also while an earlier
  // save is still held up). One caller thread at a time.
  std::optional<ClipboardSnapshot> Take(int budgetMs);

 private:
  struct Save {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<ClipboardSnapshot> snapshot;
  };

  HWND owner_;
  std::shared_ptr<Save> last_;
  JoinableThread helper_;  // last: joined before the rest goes
};

}  // namespace lorvane
