#include "app/tray_icon_keeper.h"

namespace lorvane {

TrayIconKeeper::TrayIconKeeper(TrayIcon& icon, UiTasks& tasks) : icon_(icon), retry_(tasks) {}

void TrayIconKeeper::Add(HWND owner, UINT callbackMessage, int iconId, const char* tip) {
  Feed(icon_.Add(owner, callbackMessage, iconId, tip) ? TrayIconEvent::Added : TrayIconEvent::AddFailed);
}

void TrayIconKeeper::ShellRestarted() { Feed(TrayIconEvent::TaskbarCreated); }

void TrayIconKeeper::Remove() {
  icon_.Remove();
  Feed(TrayIconEvent::Removed);
}

void TrayIconKeeper::Feed(TrayIconEvent event) {
  const TrayIconState before = tracker_.state();
  const TrayIconMove move = tracker_.Feed(event);
  if (move.retryInMs == 0)
    retry_.Cancel();
  else if (move.retryInMs)
    retry_.RunAfter(*move.retryInMs, [this] { Feed(TrayIconEvent::RetryTick); });
  if (move.tryAdd) return Feed(icon_.Readd() ? TrayIconEvent::Added : TrayIconEvent::AddFailed);
  const bool came = tracker_.shown() && (before == TrayIconState::Retrying || before == TrayIconState::Waiting);
  if (came && iconCame) iconCame();
}

}  // namespace lorvane
