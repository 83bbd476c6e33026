// The gadget's main window: the 251 × 168 panel in the lower right corner.
// Every length below is a design length (96 DPI), shown at the window's scale.
#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/desk_geometry.h"
#include "app/layouts.h"
#include "app/menu_design.h"
#include "app/tray_icon.h"
#include "spectrum/bar_display.h"
#include "toolkit/controls.h"
#include "toolkit/form_window.h"

namespace lorvane {

inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;
inline constexpr int kMainWidth = 251;
inline constexpr int kMainHeight = 168;
inline constexpr int kPanelHeight = 171;
inline constexpr int kCornerEllipse = 9;
inline constexpr BYTE kMainAlpha = 200;
inline constexpr int kStartRightInset = 250;   // left = monitor's right edge − 250
inline constexpr int kStartBottomInset = 200;  // top = monitor's bottom edge − 200, inside the work area

// The controls the main window's code works with, by their design names.
struct MainControls {
  explicit MainControls(const Form& form);
  PictureBox& 背景图片;                        // the main panel
  PictureBox& 设置;                            // the settings panel
  DropTarget& 拖放对象1;                       // takes a picture file dropped on the main panel
  ButtonControl& 按钮2;                        // closes the window to the tray
  Label& 透明标签2;                            // "主菜单": opens the settings panel
  Label& 透明标签3;                            // the about view's text
  Label& 透明标签4;                            // "关于": shows or hides the about view
  Label& 透明标签5;                            // "返回": back to the main panel
  ImageButton& 图形按钮1;                      // fades the window in
  ImageButton& 图形按钮2;                      // fades the window in
  ImageButton& 图形按钮6;                      // the about view's picture
  PictureBox& 图片框1;                         // the slide switch's knob
  EditBox& 编辑框1;                            // hidden: holds the focus while pinned
  CheckBox& 选择框1;                           // start with Windows
  CheckBox& 选择框2;                           // show the spectrum
  ListBox& 列表框1;                            // random music: the sound folders' names (hidden)
  ListBox& 列表框2;                            // random music: the sound files' names (hidden)
  Timer& 获取键盘代码时钟;                     // the key tick; runs while a key report waits for it, 0 while muted
  Timer& 检测时钟;                             // pauses the spectrum while minimized
  Timer& 超出时钟;                             // clamps the bars below their ceiling
  Timer& 平静时钟;                             // lets the bars sink
  Timer& 时钟1;                                // slides the switch's knob
  Timer& 隐藏时钟;                             // auto-hide at the screen edges
  Timer& 画雪花;                               // the snow's step: 10 ms while it snows
  Timer& 调整速度;                             // the snow's wind: 2000 ms while it snows
  std::array<Label*, kBarCount> spectrumBars;  // 频谱1 … 频谱23
};

// What the main window's messages ask of the program; each is optional.
struct MainWindowEvents {
  std::function<void(TrayEvent)> trayIcon;
  std::function<bool(TrayCommand)> command;  // false: not one of ours
  std::function<void()> close;
  std::function<void(HRAWINPUT)> keyboardInput;  // a raw key report; its default handling still runs
  std::function<void()> taskbarCreated;
  std::function<void()> dpiChanged;  // after the window and its controls took the new scale
};

// The window alone: its controls, its shape and its place. The parts that
// make it do something are built by the program (app/gadget) and reached
// through events.
class MainWindow : public FormWindow {
 public:
  MainWindow();
  bool Create(HINSTANCE instance);
  MainControls& ui() { return *ui_; }
  MainWindowEvents& events() { return events_; }

  // The designs' size, rounded region and alpha, in the designs' corner of
  // the primary monitor.
  void ShapeAsDesigned();
  void Show();
  // The start-up corner (250 × 200 from the edges; the panel's snap uses
  // 252) of the window's monitor, or of the one given, inside its work area.
  void PlaceInStartCorner();
  void PlaceInStartCorner(const MonitorArea& monitor);
  // The work area or the displays changed: a window in its corner moves with
  // the corner, any other is shifted clear of the taskbar.
  void OnDesktopChanged();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A window in its corner stays in the corner at the new scale.
  void OnDpiChanged(const DesignScale& scale, const RECT& suggested) override;

 private:
  bool InStartCorner() const;

  std::unique_ptr<MainControls> ui_;
  MainWindowEvents events_;
  UINT taskbarCreatedMessage_;
  // Where PlaceInStartCorner last put the window.
  std::optional<ScreenPos> cornerPlace_;
  bool shaped_ = false;
};

}  // namespace lorvane
