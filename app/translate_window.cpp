#include "app/translate_window.h"

#include "app/desktop_monitors.h"
#include "app/layouts.h"
#include "app/settings.h"
#include "app/window_region.h"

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

std::unique_ptr<TranslateWindow> TranslateWindow::Make(HINSTANCE instance, UiTasks& tasks,
                                                       std::shared_ptr<OwnService> ownService) {
  auto window = std::make_unique<TranslateWindow>();
  if (!window->Create(instance)) return nullptr;
  const HWND handle = window->Handle();
  window->controls_ = std::make_unique<TranslatePopupControls>(ControlsOf(handle, window->form()));
  window->popup_ =
      std::make_unique<TranslatePopup>(*window->controls_, tasks, std::move(ownService), TranslationServiceAddress);

  ApplyRoundedRegion(handle, window->scale().Px(kPopupCornerEllipse));
  SetWindowLongPtrA(handle, GWL_EXSTYLE, GetWindowLongPtrA(handle, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(handle, 0, kPopupAlpha, LWA_ALPHA);
  return window;
}

void TranslateWindow::Open() {
  if (opened_) {
    ShowWindow(Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Handle());
    return;
  }
  opened_ = true;
  popup_->StartCapturing();
  sessionChanges_.emplace(Handle());
  PlaceAtTopRight();
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

void TranslateWindow::PlaceAtTopRight() {
  const WindowPlace self = PlaceOf(Handle());
  MoveWindowTo(Handle(), TopRightPlace(PrimaryMonitor(), self.width, self.height, scale().Px(kPopupRightInset)));
}

void TranslateWindow::OnDpiChanged(const DesignScale& scale, const RECT& suggested) {
  FormWindow::OnDpiChanged(scale, suggested);
  ApplyRoundedRegion(Handle(), scale.Px(kPopupCornerEllipse));
}

LRESULT TranslateWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The popup's default handling of the notice still runs.
  if (popup_ && IsWakeNotice(message, wParam)) popup_->AfterWake();
  return FormWindow::HandleMessage(message, wParam, lParam);
}

void TranslateMode::Run() {
  ownService_->Start(TranslationServiceAddress());
  if (window_) window_->Open();
}

}  // namespace lorvane
