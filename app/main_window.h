// The gadget's main window: the 251 × 168 panel in the lower right corner,
// its tray icon and tray menu.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

#include "app/controls.h"
#include "app/form_window.h"
#include "app/layouts.h"
#include "app/tray_commands.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "keysound/async_key_states.h"
#include "keysound/key_sound.h"
#include "keysound/random_music_lists.h"
#include "keysound/wave_player.h"
#include "spectrum/bar_display.h"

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
inline constexpr int kRightInset = 250;   // left = screen width − 250
inline constexpr int kBottomInset = 200;  // top = screen height − 200

// The controls the main window's code works with, by their design names.
struct MainControls {
  explicit MainControls(const Form& form);
  PictureBox& 背景图片;
  PictureBox& 设置;
  DropTarget& 拖放对象1;
  ButtonControl& 按钮2;
  CheckBox& 选择框1;
  CheckBox& 选择框2;
  ListBox& 列表框1;
  ListBox& 列表框2;
  Timer& 获取键盘代码时钟;
  Timer& 检测时钟;
  Timer& 超出时钟;
  Timer& 平静时钟;
  Timer& 隐藏时钟;
  std::array<Label*, kSpectrumBarCount> spectrumBars;  // 频谱1 … 频谱23
};

class MainWindow : public FormWindow {
 public:
  MainWindow();
  bool Create(HINSTANCE instance);
  MainControls& ui() { return *ui_; }

  // Start-up set-up of the created window. False when another instance is
  // already running: it has been brought forward and nothing was set up.
  bool OnMainWindowCreated(const InstanceIdentity& identity);
  void Show();

  // 2 = left double-click (back from the tray), 3 = right click (menu).
  void OnTrayIconEvent(int kind);
  void PlaceInCorner();

  TrayMenu& trayMenu() { return trayMenu_; }
  TrayIcon& trayIcon() { return trayIcon_; }
  TrayCommands& commands() { return *commands_; }
  SpectrumDisplay& spectrum() { return *spectrum_; }
  RandomMusicLists& randomMusic() { return *randomMusic_; }

  // The handler of the key-poll timer.
  void PlayKeySound() { keySound_->PlayKeySound(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RestoreSettings();
  void BindHandlers();

  std::unique_ptr<MainControls> ui_;
  TrayMenu trayMenu_;
  TrayIcon trayIcon_;
  // The keystroke road: poll → sound → spectrum.
  AsyncKeyStates keyStates_;
  WavePlayer player_;
  std::unique_ptr<ListBoxNames> folderNames_;
  std::unique_ptr<ListBoxNames> fileNames_;
  std::unique_ptr<RandomMusicLists> randomMusic_;
  std::unique_ptr<SpectrumDisplay> spectrum_;
  std::unique_ptr<KeySound> keySound_;
  std::unique_ptr<TrayCommands> commands_;
  UINT taskbarCreatedMessage_;
};

}  // namespace lorvane
