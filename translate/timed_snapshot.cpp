/*
 * Runs each clipboard save on a helper thread and waits for it until one deadline, which also
 * covers waiting out an earlier save. Caller and helper share a heap-held Save, so a result that
 * comes too late still has somewhere to go.
 */
#include "translate/timed_snapshot.h"

#include <chrono>

#include "translate/selection_capture.h"
#include "translate/win_capture_system.h"
#include "translate/win_clipboard.h"

namespace lorvane {

std::optional<ClipboardSnapshot> TimedSnapshot::Take(int budgetMs) {
  // A fixed end, not a span: of a 500 ms budget, 300 ms spent on an earlier save leave 200 ms for
  // this one.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  if (last_) {
    // Still held by an owner from an earlier save: that one has the clipboard open.
    std::unique_lock lock(last_->mutex);
    if (!last_->done.wait_until(lock, end, [this] { return last_->finished; })) return std::nullopt;
  }
  helper_.Join();  // finished: returns at once
  auto save = std::make_shared<Save>();
  last_ = save;
  helper_ = JoinableThread([owner = owner_, save] {
    WinClipboard clipboard(owner);
    WinCaptureSystem system;
    std::optional<ClipboardSnapshot> snapshot = SaveClipboard(clipboard, system);
    std::lock_guard lock(save->mutex);
    save->snapshot = std::move(snapshot);
    save->finished = true;
    save->done.notify_all();
  });
  std::unique_lock lock(save->mutex);
  if (!save->done.wait_until(lock, end, [&save] { return save->finished; })) return std::nullopt;
  return std::move(save->snapshot);
}

}  // namespace lorvane
