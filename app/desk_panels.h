// The window's behaviour as a desk gadget: the main and settings panels, the
// about view, dragging, snapping back to the corner, closing to the tray,
// the fade-in, the slide switch that pins the window, and auto-hide behind
// the screen edges.
#pragma once
#include <windows.h>

#include <cstddef>

#include "app/slide_switch.h"
#include "app/window_presence.h"
#include "toolkit/controls.h"
#include "toolkit/delayed_step.h"

namespace lorvane {

class BackgroundPicture;

// The contact page the about view opens.
inline constexpr char kContactUri[] = "https://lorvane.github.io/contact";
inline constexpr int kSnapRightInset = 252;   // left = screen width − 252
inline constexpr int kSnapBottomInset = 200;  // top = screen height − 200

struct DeskControls {
  HWND window;
  PictureBox& mainPanel;      // 背景图片
  PictureBox& settingsPanel;  // 设置
  ImageButton& aboutPicture;  // 图形按钮6
  Label& aboutText;           // 透明标签3
  PictureBox& knob;           // 图片框1
  EditBox& pinnedFocus;       // 编辑框1: holds the focus while pinned, so the wheel reaches it
  Timer& slideTimer;          // 时钟1
  Timer& hideTimer;           // 隐藏时钟
};

class DeskPanels {
 public:
  // The fade's steps wait on tasks, which outlives the panels.
  DeskPanels(const DeskControls& controls, BackgroundPicture& background, UiTasks& tasks);

  void ShowSettingsPanel();
  void ShowMainPanel();
  // Shows the about view over the default background, or hides it and
  // brings the user's picture back.
  void ToggleAboutView();
  void OpenContact();
  // The system moves the window with the mouse, as if by its caption.
  void StartWindowDrag();
  void SnapToCorner();
  // Minimized and hidden; the tray icon brings it back.
  void CloseToTray();
  // Shown again from the tray: held in view for a while unless pinned.
  void RestoredFromTray();
  // Alpha from 50 to opaque over about 1.5 s in steps on the message loop;
  // returns at once. Fading again starts over from 50.
  void FadeInWindow();
  void ToggleSwitch();
  void SlideSwitchTick();
  void AutoHideTick();

  const SlideSwitch& slideSwitch() const { return switch_; }
  Presence presence() const { return presence_.state(); }

 private:
  // Applies what a move of the presence asks of the hide timer and the edges.
  void Feed(PresenceEvent event);
  void CheckEdges();
  // Schedules the fade's step kFadeStepAlphas[next], if any is left.
  void ScheduleFadeStep(std::size_t next);

  DeskControls ui_;
  BackgroundPicture& background_;
  SlideSwitch switch_;
  WindowPresence presence_;
  DelayedStep fadeStep_;
};

}  // namespace lorvane
