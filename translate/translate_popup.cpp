#include "translate/translate_popup.h"

#include "toolkit/wide_text.h"
#include "translate/selection_capture.h"
#include "translate/win_capture_system.h"
#include "translate/win_clipboard.h"

namespace lorvane {

TranslatePopup::TranslatePopup(const TranslatePopupControls& controls, UiTasks& tasks,
                               std::shared_ptr<OwnService> ownService, std::function<std::string()> serviceAddress)
    : ui_(controls),
      tasks_(tasks),
      translator_(tasks, std::move(ownService), std::move(serviceAddress),
                  [this, alive = aliveWatch_](const std::wstring& translation) {
                    if (!alive.expired()) ui_.编辑框2.SetText(translation);
                  }),
      hook_([this] { return OnGesture(); }),
      snapshots_(controls.window) {
  for (Control* strip : {static_cast<Control*>(&ui_.图片框1), static_cast<Control*>(&ui_.图片框2),
                         static_cast<Control*>(&ui_.图片框4), static_cast<Control*>(&ui_.透明标签1)})
    strip->events.leftButtonDown = [this] { Drag(); };
  ui_.图片框3.events.leftButtonDown = [this] { TranslateAgain(); };
  ui_.编辑框2.events.doubleClick = [this] { CopyTranslation(); };
  ui_.组合框1.events.selectionChanged = [this] { translator_.OnDirectionChosen(ui_.组合框1.Selected()); };
}

TranslatePopup::~TranslatePopup() {
  alive_.reset();
  // A capture puts the user's clipboard back before it ends: it is waited
  // for. The translator's end cancels a translation still waiting for its peer.
  if (captures_) captures_->WaitIdle();
}

bool TranslatePopup::StartCapturing() {
  if (!captures_) captures_.emplace([this] { CaptureSelectionAndShow(); });
  return hook_.Install();
}

// Only the hook asks, and it is installed after the worker is there.
bool TranslatePopup::OnGesture() { return captures_->Request(); }

void TranslatePopup::CaptureSelectionAndShow() {
  WinClipboard clipboard(ui_.window);
  WinCaptureSystem system(&hook_.userInput());
  // Shown as soon as the user's clipboard is back, while the capture still
  // watches for a late copy.
  CaptureSelection(
      clipboard, system,
      [this](const std::string& text) {
        tasks_.Post([this, alive = aliveWatch_, text] {
          if (!alive.expired()) ShowCaptured(text);
        });
      },
      [this] { return snapshots_.Take(kSnapshotBudgetMs); },
      [this] {
        tasks_.Post([this, alive = aliveWatch_] {
          if (!alive.expired()) ShowElevated();
        });
      });
  hook_.EndOfCapture();
}

void TranslatePopup::ShowCaptured(const std::string& text) {
  const std::wstring wide = FromUtf8(text);
  ui_.编辑框1.SetText(wide);
  // An empty capture clears the source box but leaves the label and the last translation as they
  // were.
  if (!wide.empty()) Translate(wide);
}

void TranslatePopup::ShowElevated() { ui_.编辑框2.SetText(DesignText(kElevatedWindowMessage)); }

void TranslatePopup::TranslateAgain() { Translate(ui_.编辑框1.Text()); }

void TranslatePopup::Translate(const std::wstring& source) {
  ui_.透明标签1.SetCaption(DesignText(kTranslateCaptionPrefix) + source);
  translator_.Translate(ToUtf8(source));
}

void TranslatePopup::CopyTranslation() { PutTextOnClipboard(ui_.window, ui_.编辑框2.Text()); }

void TranslatePopup::Drag() {
  // The mouse capture is let go first, so that the system's own move loop, started by a pretended
  // press on the title bar, can take the mouse.
  ReleaseCapture();
  SendMessageW(ui_.window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void TranslatePopup::WaitForWorkers() {
  if (captures_) captures_->WaitIdle();
  translator_.WaitForRuns();
}

}  // namespace lorvane
