// The translation popup, built hidden from its design with the rest of the
// gadget: rounded and slightly see-through. The first "划词(Q)" shows it at
// the top of the screen and starts capturing every selection made with the
// mouse until the program ends; before that no hook is installed. From then
// on a resume or an unlock installs the hook again. Its behaviour lives in
// TranslatePopup.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>

#include "app/wake_notices.h"
#include "toolkit/form_window.h"
#include "toolkit/ui_tasks.h"
#include "translate/own_service.h"
#include "translate/translate_popup.h"

namespace lorvane {

// Lengths in design pixels, at the popup's scale.
inline constexpr int kPopupCornerEllipse = 9;
inline constexpr BYTE kPopupAlpha = 220;
// left = the primary monitor's width − 350, top = 0, inside its work area
inline constexpr int kPopupRightInset = 350;

class TranslateWindow : public FormWindow {
 public:
  // The window hidden, shaped, with the popup's behaviour on its controls;
  // null when the window cannot be made.
  static std::unique_ptr<TranslateWindow> Make(HINSTANCE instance, UiTasks& tasks,
                                               std::shared_ptr<OwnService> ownService);
  TranslateWindow();

  // The first time, starts capturing and shows the popup in its place;
  // later, shows it again and brings it to the front.
  void Open();
  TranslatePopup& popup() { return *popup_; }

 protected:
  void OnDpiChanged(const DesignScale& scale, const RECT& suggested) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The designs' place at the top right of the primary monitor, clear of its taskbar.
  void PlaceAtTopRight();

  std::unique_ptr<TranslatePopupControls> controls_;
  std::unique_ptr<TranslatePopup> popup_;
  bool opened_ = false;
  std::optional<SessionChangeNotices> sessionChanges_;  // while capturing
};

// The 划词 mode and its popup: "划词(Q)" (Run) starts our own service unless
// one answers, then opens the popup, which captures selections from then on.
class TranslateMode {
 public:
  TranslateMode(HINSTANCE instance, UiTasks& tasks, std::shared_ptr<OwnService> ownService)
      : ownService_(ownService), window_(TranslateWindow::Make(instance, tasks, std::move(ownService))) {}
  void Run();
  // Null when the popup's window could not be made.
  TranslateWindow* window() { return window_.get(); }

 private:
  std::shared_ptr<OwnService> ownService_;  // shared with translations in flight
  std::unique_ptr<TranslateWindow> window_;
};

}  // namespace lorvane
