// The program: builds every part of the gadget in one order, owns them, binds
// them to the main window's controls and events, and tears them down in
// reverse (the members below, last first).
#pragma once
#include <windows.h>

#include <memory>

#include "app/background.h"
#include "app/desk_presence.h"
#include "app/fade_in.h"
#include "app/key_patterns.h"
#include "app/main_window.h"
#include "app/panel_views.h"
#include "app/pin_switch.h"
#include "app/setting_changes.h"
#include "app/translate_window.h"
#include "app/tray_commands.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "keysound/async_key_states.h"
#include "keysound/key_poll_pace.h"
#include "keysound/key_sound.h"
#include "keysound/keyboard_reports.h"
#include "keysound/random_music_lists.h"
#include "keysound/mixing_player.h"
#include "organizer/desktop_organizer.h"
#include "snow/snow_overlay.h"
#include "spectrum/bar_display.h"
#include "toolkit/png_control.h"
#include "toolkit/ui_tasks.h"
#include "translate/local_service.h"

namespace lorvane {

class Gadget {
 public:
  // Keys come from the keyboard's reports (from the system's key states
  // where it refuses them) and sounds go to the sound device.
  Gadget();
  // For benchmarks and tests: the key poll reads keys and plays through these.
  Gadget(KeyStateSource& keys, SoundPlayer& player);
  Gadget(const Gadget&) = delete;
  Gadget& operator=(const Gadget&) = delete;

  // Creates the main window and builds every part on it; false when the
  // window cannot be made.
  bool Create(HINSTANCE instance);
  // Start-up of the created gadget. False when another instance is already
  // running: it has been brought forward and nothing was set up.
  bool Start(const InstanceIdentity& identity);
  void Show() { window_.Show(); }
  // "退出(X)": snow still falling is stopped and wiped, the tray icon goes,
  // and the message loop ends with exit code 0; the parts are then torn
  // down as the gadget goes.
  void Exit();

  // A double-click brings the window back from the tray; a right click opens the menu.
  void OnTrayIconEvent(TrayEvent event);
  // Minimizes and hides the window; a double-click on the tray icon brings it back.
  void CloseToTray() { presence_->CloseToTray(); }
  // The key tick: names the keys recorded or polled since the last one and
  // plays them (the key-poll timer's handler, also run by a key report).
  void PlayKeySound() { keySound_->PlayKeySound(); }
  // The key poll's interval as the mute switch set it, whether or not it rests.
  int KeyPollInterval() const { return keyPollPace_->Interval(); }
  // For tests: message boxes go here instead of on the screen. Set before Create.
  void InformThrough(InformUser inform) { inform_ = std::move(inform); }

  MainWindow& window() { return window_; }
  HWND Handle() const { return window_.Handle(); }
  MainControls& ui() { return window_.ui(); }
  UiTasks& tasks() { return *tasks_; }
  TrayMenu& trayMenu() { return trayMenu_; }
  TrayIcon& trayIcon() { return trayIcon_; }
  TrayCommands& commands() { return *commands_; }
  TranslateCommand& translate() { return *translate_; }
  SpectrumDisplay& spectrum() { return *spectrum_; }
  SnowOverlay& snow() { return *snow_; }
  RandomMusicLists& randomMusic() { return *randomMusic_; }
  DesktopOrganizer& organizer() { return *organizer_; }
  PanelViews& panels() { return *panels_; }
  FadeIn& fadeIn() { return *fadeIn_; }
  DeskPresence& presence() { return *presence_; }
  PinSwitch& pinSwitch() { return *pinSwitch_; }
  SettingChanges& settingChanges() { return *settingChanges_; }
  BackgroundPicture& background() { return *background_; }

 private:
  void BuildParts();
  void BindControls();
  void KeyTick();
  void SkinCloseButton();
  void RestoreSettings();

  // Made before anything that posts to it, gone after the last of them.
  std::unique_ptr<UiTasks> tasks_;
  MainWindow window_;
  TrayMenu trayMenu_;
  TrayIcon trayIcon_;
  PngControl closeButtonSkin_;  // the images of the close button 按钮2
  InformUser inform_;
  // From a key to its sound and bars: reports (or key states) → tick → sound → spectrum.
  AsyncKeyStates systemKeys_;
  // Only the gadget as shipped opens the sound device (a thread and a device of its own).
  std::unique_ptr<MixingPlayer> systemPlayer_;
  KeyStateSource& keys_;
  SoundPlayer& player_;
  // Polled key states are read only on ticks after input (and as a safety net).
  SystemInputClock inputClock_;
  KeyPollGate keyPollGate_{inputClock_};
  // The keyboard's reports to the window and the keys they recorded.
  std::unique_ptr<KeyboardReports> keyboardReports_;
  std::unique_ptr<ListBoxNames> folderNames_;
  std::unique_ptr<ListBoxNames> fileNames_;
  std::unique_ptr<RandomMusicLists> randomMusic_;
  std::unique_ptr<SpectrumDisplay> spectrum_;
  std::unique_ptr<KeystrokeSpectrum> keystrokeSpectrum_;
  std::unique_ptr<KeySound> keySound_;
  // Between reports the tick's timer rests.
  std::unique_ptr<KeyPollPace> keyPollPace_;
  std::unique_ptr<SnowOverlay> snow_;
  std::unique_ptr<DesktopOrganizer> organizer_;
  // "划词(Q)": our own translation service and the popup's holder.
  std::shared_ptr<LocalServiceStarter> ownService_;  // and translations still waiting at the end
  std::unique_ptr<TranslateCommand> translate_;
  std::unique_ptr<TrayCommands> commands_;
  std::unique_ptr<BackgroundPicture> background_;
  std::unique_ptr<PanelViews> panels_;
  std::unique_ptr<FadeIn> fadeIn_;
  std::unique_ptr<DeskPresence> presence_;
  std::unique_ptr<PinSwitch> pinSwitch_;  // feeds the presence
  std::unique_ptr<SettingChanges> settingChanges_;
};

}  // namespace lorvane
