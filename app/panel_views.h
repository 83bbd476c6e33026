// What the window shows: the main panel or the settings panel, the about
// view over the main panel, and the contact page the about view links to.
#pragma once
#include <windows.h>

#include "toolkit/controls.h"

namespace lorvane {

class BackgroundPicture;

// The contact page the about view opens.
inline constexpr char kContactUri[] = "https://lorvane.github.io/contact";

struct PanelControls {
  HWND window;
  PictureBox& mainPanel;      // 背景图片
  PictureBox& settingsPanel;  // 设置
  ImageButton& aboutPicture;  // 图形按钮6
  Label& aboutText;           // 透明标签3
};

class PanelViews {
 public:
  PanelViews(const PanelControls& controls, BackgroundPicture& background);

  // The settings panel over the main one; the window turns opaque and stays so.
  void ShowSettingsPanel();
  void ShowMainPanel();
  // Shows the about view over the default background, or hides it and
  // brings the user's picture back.
  void ToggleAboutView();
  void OpenContact();

 private:
  PanelControls ui_;
  BackgroundPicture& background_;
};

}  // namespace lorvane
