/*
 * Builds the translation popup on first use and brings it forward afterwards.
 * TranslateCommand::Run starts the service and owns the window; TranslateWindow::Open creates the
 * form, hands its controls to a TranslatePopup, then styles, places and shows the window.
 */
#include "app/translate_window.h"

#include "app/layouts.h"
#include "app/settings.h"
#include "app/startup.h"

namespace lorvane {

namespace {

TranslatePopupControls ControlsOf(HWND window, const Form& form) {
  // The values fill the struct by position, so their order must match its fields.
  return {window,
          form.Get<PictureBox>("图片框1"),
          form.Get<PictureBox>("图片框2"),
          form.Get<PictureBox>("图片框3"),
          form.Get<PictureBox>("图片框4"),
          form.Get<EditBox>("编辑框1"),
          form.Get<EditBox>("编辑框2"),
          form.Get<Label>("透明标签1"),
          form.Get<ComboBox>("组合框1")};
}

}  // namespace

TranslateWindow::TranslateWindow() : FormWindow(TranslateWindowDesign()) {}

bool TranslateWindow::Open(HINSTANCE instance, UiTasks& tasks, std::shared_ptr<LocalServiceStarter> ownService) {
  if (!Create(instance)) return false;
  // The popup is built on *controls_, so the controls come first; as the earlier member they are
  // also destroyed after it.
  controls_ = std::make_unique<TranslatePopupControls>(ControlsOf(Handle(), form()));
  popup_ = std::make_unique<TranslatePopup>(*controls_, tasks, std::move(ownService), TranslationServiceAddress);

  ApplyRoundedRegion(Handle(), kPopupCornerEllipse);
  // The layered style has to be set before the alpha, which Windows refuses on a window without
  // it.
  SetWindowLongPtrA(Handle(), GWL_EXSTYLE, GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(Handle(), 0, kPopupAlpha, LWA_ALPHA);
  popup_->StartCapturing();
  // On a screen 1920 pixels wide the left edge lands at 1570.
  SetWindowPos(Handle(), nullptr, GetSystemMetrics(SM_CXSCREEN) - kPopupRightInset, 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
  return true;
}

void TranslateCommand::Run() {
  ownService_->Start(TranslationServiceAddress());
  if (window_) {
    ShowWindow(window_->Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(window_->Handle());
    return;
  }
  window_ = std::make_unique<TranslateWindow>();
  // A failed Open drops the window, so the next Run builds a new one instead of showing a
  // half-made one.
  if (!window_->Open(GetModuleHandleA(nullptr), tasks_, ownService_)) window_.reset();
}

}  // namespace lorvane
