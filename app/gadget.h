// The program: builds every part of the gadget on its main window, in the
// order the members below are declared (one initialiser list, so the
// compiler holds the two to the same order), binds them to the window's
// controls and events, and tears them down in reverse.
#pragma once
#include <windows.h>

#include <memory>

#include "app/background.h"
#include "app/desk_presence.h"
#include "app/fade_in.h"
#include "app/panel_views.h"
#include "app/pin_switch.h"
#include "app/key_patterns.h"
#include "app/main_window.h"
#include "app/setting_changes.h"
#include "app/single_instance.h"
#include "app/translate_window.h"
#include "app/tray_commands.h"
#include "app/tray_icon.h"
#include "app/tray_icon_keeper.h"
#include "app/tray_menu.h"
#include "keysound/async_key_states.h"
#include "keysound/key_tick_timer.h"
#include "keysound/key_sound.h"
#include "keysound/keyboard_reports.h"
#include "keysound/random_music_lists.h"
#include "keysound/mixing_player.h"
#include "organizer/desktop_organizer.h"
#include "snow/snow_overlay.h"
#include "spectrum/bar_display.h"
#include "toolkit/png_control.h"
#include "toolkit/ui_tasks.h"
#include "translate/own_service.h"

namespace lorvane {

// What benchmarks and tests put in place of the system's parts; each is
// optional.
struct GadgetOptions {
  // Read at every tick in place of the keyboard's reports (or the system's
  // key states where it refuses them).
  KeyStateSource* keys = nullptr;
  // Plays in place of the sound device, which is then never opened.
  SoundPlayer* player = nullptr;
  // Takes the messages otherwise shown in message boxes.
  InformUser inform = {};
};

// The parts as built, for tests and benchmarks to drive and read.
struct GadgetParts {
  MainWindow& window;
  UiTasks& tasks;
  TrayMenu& trayMenu;
  TrayIcon& trayIcon;
  TrayIconKeeper& trayKeeper;
  KeySound& keySound;
  KeyTickTimer& keyTickTimer;
  SpectrumDisplay& spectrum;
  SnowOverlay& snow;
  TranslateMode& translate;
  BackgroundPicture& background;
  PanelViews& panels;
  FadeIn& fadeIn;
  DeskPresence& presence;
  PinSwitch& pinSwitch;
  SettingChanges& settingChanges;
};

class Gadget {
 public:
  // Creates the main window and builds every part on it; null when the
  // window cannot be made.
  static std::unique_ptr<Gadget> Make(HINSTANCE instance, GadgetOptions options = {});
  Gadget(const Gadget&) = delete;
  Gadget& operator=(const Gadget&) = delete;

  // Start-up of the built gadget: its window marked as the running one,
  // shaped, with its tray icon and the settings read back.
  void Start(const InstanceIdentity& identity);
  void Show() { window_->Show(); }
  // "退出(X)": snow still falling is stopped and wiped, the tray icon goes,
  // and the message loop ends with exit code 0; the parts are then torn
  // down as the gadget goes.
  void Exit();

  // A double-click brings the window back from the tray; a right click opens the menu.
  void OnTrayIconEvent(TrayEvent event);
  // Minimizes and hides the window; a double-click on the tray icon brings
  // it back. While the icon is missing, the window minimizes to the taskbar.
  void CloseToTray();

  HWND Handle() const { return window_->Handle(); }
  GadgetParts parts();

 private:
  Gadget(std::unique_ptr<MainWindow> window, GadgetOptions options);
  // The source the key tick reads: the caller's, the keyboard's reports, or
  // where the system refuses them, its key states.
  KeyStateSource& TickKeys(KeyStateSource* given);
  void BindControls();
  void KeyTick();
  void SkinCloseButton();
  void ShowCloseButtonAt(int dpi);
  void RestoreSettings();
  // Shown again in its start corner, held in view for a while.
  void ShowFromTray();

  // Made before anything that posts to it, gone after the last of them.
  UiTasks tasks_;
  const std::unique_ptr<MainWindow> window_;
  MainControls& ui_;
  TrayMenu trayMenu_;
  TrayIcon trayIcon_;
  TrayIconKeeper trayKeeper_;   // adds trayIcon_ until the shell takes it
  PngControl closeButtonSkin_;  // the images of the close button 按钮2
  // From a key to its sound and bars: reports (or key states) → tick → sound → spectrum.
  AsyncKeyStates systemKeys_;
  // Only the gadget as shipped opens the sound device (a thread and a device of its own).
  const std::unique_ptr<MixingPlayer> systemPlayer_;
  SoundPlayer& player_;
  // Polled key states are read only on ticks after input (and as a safety net).
  SystemInputClock inputClock_;
  KeyStateReadGate keyStateReadGate_;
  // The keyboard's reports to the window and the keys they recorded; none
  // when the caller gives the keys.
  const std::unique_ptr<KeyboardReports> keyboardReports_;
  KeyStateSource& tickKeys_;
  ListBoxNames folderNames_;
  ListBoxNames fileNames_;
  RandomMusicLists randomMusic_;
  SpectrumDisplay spectrum_;
  KeystrokeSpectrum keystrokeSpectrum_;
  KeySound keySound_;
  // Between reports the tick's timer rests.
  KeyTickTimer keyTickTimer_;
  SnowOverlay snow_;
  const std::unique_ptr<DesktopOrganizer> organizer_;
  // "划词(Q)": our own translation service and the popup's holder.
  const std::shared_ptr<OwnService> ownService_;  // and translations still waiting at the end
  TranslateMode translate_;
  TrayCommands commands_;
  BackgroundPicture background_;
  PanelViews panels_;
  FadeIn fadeIn_;
  DeskPresence presence_;
  PinSwitch pinSwitch_;  // tells the presence which end it reached
  SettingChanges settingChanges_;
};

}  // namespace lorvane
