// The translation popup, built from its design when "划词(Q)" is first
// chosen: rounded, slightly see-through, at the top of the screen, and from
// then on capturing every selection made with the mouse until the program
// ends. Its behaviour lives in TranslatePopup.
#pragma once
#include <windows.h>

#include <memory>

#include "toolkit/form_window.h"
#include "toolkit/ui_tasks.h"
#include "translate/local_service.h"
#include "translate/translate_popup.h"

namespace lorvane {

inline constexpr int kPopupCornerEllipse = 9;
inline constexpr BYTE kPopupAlpha = 220;
inline constexpr int kPopupRightInset = 350;  // left = screen width − 350, top = 0

class TranslateWindow : public FormWindow {
 public:
  TranslateWindow();
  // Creates the window, prepares it, starts capturing and shows it.
  bool Open(HINSTANCE instance, UiTasks& tasks, std::shared_ptr<LocalServiceStarter> ownService);
  TranslatePopup& popup() { return *popup_; }

 private:
  std::unique_ptr<TranslatePopupControls> controls_;
  std::unique_ptr<TranslatePopup> popup_;
};

// "划词(Q)": starts our own service unless one answers, opens the popup the
// first time and later only brings it to the front. Holds the popup.
class TranslateCommand {
 public:
  TranslateCommand(UiTasks& tasks, std::shared_ptr<LocalServiceStarter> ownService)
      : tasks_(tasks), ownService_(std::move(ownService)) {}
  void Run();
  TranslateWindow* window() { return window_.get(); }

 private:
  UiTasks& tasks_;
  std::shared_ptr<LocalServiceStarter> ownService_;  // shared with translations in flight
  std::unique_ptr<TranslateWindow> window_;
};

}  // namespace lorvane
