// The gadget's main window: the 251 × 168 panel in the lower right corner,
// its tray icon and tray menu.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/background.h"
#include "app/desk_geometry.h"
#include "app/desk_panels.h"
#include "app/key_patterns.h"
#include "app/layouts.h"
#include "app/setting_changes.h"
#include "app/tray_commands.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "keysound/async_key_states.h"
#include "keysound/key_poll_pace.h"
#include "keysound/keyboard_wake.h"
#include "keysound/key_sound.h"
#include "keysound/random_music_lists.h"
#include "keysound/wave_player.h"
#include "snow/snow_overlay.h"
#include "organizer/desktop_organizer.h"
#include "spectrum/bar_display.h"
#include "toolkit/controls.h"
#include "toolkit/form_window.h"
#include "toolkit/png_control.h"
#include "toolkit/ui_tasks.h"

namespace lorvane {

struct InstanceIdentity {
  const char* guardName;
  std::uint32_t marker;
};

inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;
inline constexpr int kMainWidth = 251;
inline constexpr int kMainHeight = 168;
inline constexpr int kPanelHeight = 171;
inline constexpr int kCornerEllipse = 9;
inline constexpr BYTE kMainAlpha = 200;
inline constexpr int kRightInset = 250;   // left = monitor's right edge − 250
inline constexpr int kBottomInset = 200;  // top = monitor's bottom edge − 200, inside the work area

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
  Timer& 获取键盘代码时钟;                     // the key poll; 0 while muted
  Timer& 检测时钟;                             // pauses the spectrum while minimized
  Timer& 超出时钟;                             // clamps the bars below their ceiling
  Timer& 平静时钟;                             // lets the bars sink
  Timer& 时钟1;                                // slides the switch's knob
  Timer& 隐藏时钟;                             // auto-hide at the screen edges
  Timer& 画雪花;                               // the snow's step: 10 ms while it snows
  Timer& 调整速度;                             // the snow's wind: 2000 ms while it snows
  std::array<Label*, kBarCount> spectrumBars;  // 频谱1 … 频谱23
};

// The image-button object of the process: it skins the close button 按钮2.
extern PngControl PngButton;

class MainWindow : public FormWindow {
 public:
  // Keys come from the system's key states and sounds go to the sound device.
  MainWindow();
  // For benchmarks and tests: the key poll reads keys and plays through these.
  MainWindow(KeyStateSource& keys, SoundPlayer& player);
  bool Create(HINSTANCE instance);
  MainControls& ui() { return *ui_; }
  // The key poll's interval as the mute switch set it, whether or not it rests.
  int KeyPollInterval() const { return keyPollPace_->Interval(); }

  // Start-up set-up of the created window. False when another instance is
  // already running: it has been brought forward and nothing was set up.
  bool OnMainWindowCreated(const InstanceIdentity& identity);
  void Show();

  // A double-click brings the window back from the tray; a right click opens the menu.
  void OnTrayIconEvent(TrayEvent event);
  // The designs' corner of the window's monitor (or of the one given),
  // inside its work area.
  void PlaceInCorner();
  void PlaceInCorner(const MonitorArea& monitor);
  // The work area or the displays changed: a window in its corner moves with
  // the corner, any other is shifted clear of the taskbar.
  void OnDesktopChanged();
  // Minimizes and hides the window; a double-click on the tray icon brings it back.
  void CloseToTray() { desk_->CloseToTray(); }

  TrayMenu& trayMenu() { return trayMenu_; }
  TrayIcon& trayIcon() { return trayIcon_; }
  TrayCommands& commands() { return *commands_; }
  SpectrumDisplay& spectrum() { return *spectrum_; }
  SnowOverlay& snow() { return *snow_; }
  RandomMusicLists& randomMusic() { return *randomMusic_; }
  DesktopOrganizer& organizer() { return *organizer_; }
  UiTasks& tasks() { return *tasks_; }
  DeskPanels& desk() { return *desk_; }
  SettingChanges& settingChanges() { return *settingChanges_; }
  BackgroundPicture& background() { return *background_; }
  // For tests: message boxes go here instead of on the screen. Set before Create.
  void InformThrough(InformUser inform) { inform_ = std::move(inform); }

  // The handler of the key-poll timer.
  void PlayKeySound() { keySound_->PlayKeySound(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RestoreSettings();
  void SkinCloseButton();
  // The one place the gadget's parts are built and bound to the controls.
  void BindHandlers();

  std::unique_ptr<MainControls> ui_;
  TrayMenu trayMenu_;
  TrayIcon trayIcon_;
  std::unique_ptr<UiTasks> tasks_;  // outlives every part that posts to it
  // From a key to its sound and bars: poll → sound → spectrum.
  AsyncKeyStates systemKeys_;
  // The system's keys are read only on ticks after input (and as a safety net).
  SystemInputClock inputClock_;
  KeyPollGate keyPollGate_{inputClock_};
  // Between keys the poll's timer rests; key events reported to the window wake it.
  std::unique_ptr<KeyPollPace> keyPollPace_;
  std::unique_ptr<KeyboardWake> keyboardWake_;
  WavePlayer systemPlayer_;
  KeyStateSource& keys_;
  SoundPlayer& player_;
  std::unique_ptr<ListBoxNames> folderNames_;
  std::unique_ptr<ListBoxNames> fileNames_;
  std::unique_ptr<RandomMusicLists> randomMusic_;
  std::unique_ptr<SpectrumDisplay> spectrum_;
  std::unique_ptr<KeystrokeSpectrum> keystrokeSpectrum_;
  std::unique_ptr<KeySound> keySound_;
  std::unique_ptr<SnowOverlay> snow_;
  std::unique_ptr<DesktopOrganizer> organizer_;
  std::unique_ptr<TrayCommands> commands_;
  std::unique_ptr<BackgroundPicture> background_;
  std::unique_ptr<DeskPanels> desk_;
  InformUser inform_;
  std::unique_ptr<SettingChanges> settingChanges_;
  UINT taskbarCreatedMessage_;
  // Where PlaceInCorner last put the window.
  std::optional<ScreenPos> cornerPlace_;
};

}  // namespace lorvane
