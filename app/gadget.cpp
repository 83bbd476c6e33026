#include "app/gadget.h"

#include <string>

#include "app/settings.h"
#include "app/startup.h"
#include "organizer/desktop_file_system.h"
#include "resources/resource_ids.h"
#include "toolkit/embedded.h"
#include "toolkit/program_dir.h"
#include "toolkit/random.h"

namespace lorvane {

Gadget::Gadget() : systemPlayer_(std::make_unique<MixingPlayer>()), keys_(systemKeys_), player_(*systemPlayer_) {}

Gadget::Gadget(KeyStateSource& keys, SoundPlayer& player) : keys_(keys), player_(player) {}

bool Gadget::Create(HINSTANCE instance) {
  if (!window_.Create(instance)) return false;
  BuildParts();
  BindControls();
  return true;
}

// Every part, in the order each needs the ones before it.
void Gadget::BuildParts() {
  MainControls& ui = window_.ui();
  const HWND window = window_.Handle();
  const std::wstring programDir = ProgramDirectory();
  tasks_ = std::make_unique<UiTasks>();

  // The key road: the sound lists, the bars, the key's sound, the poll's pace.
  folderNames_ = std::make_unique<ListBoxNames>(ui.列表框1);
  fileNames_ = std::make_unique<ListBoxNames>(ui.列表框2);
  randomMusic_ = std::make_unique<RandomMusicLists>(programDir, ui.列表框1, ui.列表框2);
  spectrum_ = std::make_unique<SpectrumDisplay>(
      SpectrumControls{window, ui.选择框2, ui.spectrumBars, ui.超出时钟, ui.平静时钟}, TheRandom(), *tasks_);
  keystrokeSpectrum_ = std::make_unique<KeystrokeSpectrum>(*spectrum_);
  // Keys come from the keyboard's reports. Polling is left only where the
  // system refuses them: its key states are then read at the timer's ticks
  // that follow input, and the timer never rests. Keys given by a caller
  // (benchmarks, tests) are read at every tick.
  KeyStateSource* tickKeys = &keys_;
  if (&keys_ == &systemKeys_) {
    keyboardReports_ = std::make_unique<KeyboardReports>(window);
    if (keyboardReports_->Registered()) tickKeys = &keyboardReports_->keys();
  }
  keySound_ = std::make_unique<KeySound>(programDir, *tickKeys, trayMenu_, *folderNames_, *fileNames_, player_,
                                         *keystrokeSpectrum_, TheRandom());
  keyPollPace_ = std::make_unique<KeyPollPace>(ui.获取键盘代码时钟);
  if (tickKeys != &keys_)
    keyPollPace_->RestBetweenReports();
  else if (keyboardReports_)
    keySound_->GateWith(keyPollGate_);

  // The tray menu's parts.
  snow_ = std::make_unique<SnowOverlay>(ui.画雪花, ui.调整速度, TheRandom());
  organizer_ = MakeDesktopOrganizer(window);
  ownService_ = std::make_shared<LocalServiceStarter>(programDir);
  translate_ = std::make_unique<TranslateCommand>(*tasks_, ownService_);
  commands_ = std::make_unique<TrayCommands>(trayMenu_, *keyPollPace_, *randomMusic_, *snow_, *organizer_, *translate_,
                                             [this] { Exit(); });

  // The panels.
  background_ = std::make_unique<BackgroundPicture>(ui.背景图片, *tasks_, kMainWidth, kPanelHeight);
  panels_ = std::make_unique<PanelViews>(PanelControls{window, ui.背景图片, ui.设置, ui.图形按钮6, ui.透明标签3},
                                         *background_);
  fadeIn_ = std::make_unique<FadeIn>(window, *tasks_);
  presence_ = std::make_unique<DeskPresence>(window, ui.隐藏时钟);
  pinSwitch_ = std::make_unique<PinSwitch>(PinControls{window, ui.图片框1, ui.编辑框1, ui.时钟1}, *presence_);
  settingChanges_ = std::make_unique<SettingChanges>(ui.选择框1, ui.选择框2, ui.spectrumBars, *background_,
                                                     inform_ ? inform_ : MessageBoxInform(window), *tasks_);
}

void Gadget::BindControls() {
  MainControls& ui = window_.ui();
  MainWindowEvents& events = window_.events();
  events.trayIcon = [this](TrayEvent event) { OnTrayIconEvent(event); };
  events.command = [this](TrayCommand command) { return commands_->Run(command); };
  events.close = [this] { CloseToTray(); };
  // A report is only recorded here; the tick names it. Reports that came
  // together are one tick, the last one's, as keys one poll found were; a
  // lone report is named at once.
  events.keyboardInput = [this](HRAWINPUT handle) {
    KeyReport report;
    if (!keyboardReports_ || !keyboardReports_->Record(handle, report)) return;
    if (!report.breakCode && snow_->Snowing()) snow_->GiveWayToKey();
    if (MoreReportsQueued())
      keyPollPace_->WaitForTick();
    else
      KeyTick();
  };
  events.taskbarCreated = [this] { trayIcon_.Readd(); };

  ui.获取键盘代码时钟.events.tick = [this] { KeyTick(); };
  ui.平静时钟.events.tick = [this] { spectrum_->CalmStep(); };
  ui.超出时钟.events.tick = [this] { spectrum_->ClampStep(); };
  ui.检测时钟.events.tick = [this] { spectrum_->CheckTimers(); };
  ui.按钮2.events.click = [this] { CloseToTray(); };

  ui.透明标签2.events.leftButtonDown = [this] { panels_->ShowSettingsPanel(); };
  ui.透明标签5.events.leftButtonDown = [this] { panels_->ShowMainPanel(); };
  ui.透明标签4.events.leftButtonDown = [this] { panels_->ToggleAboutView(); };
  ui.图形按钮6.events.click = [this] { panels_->OpenContact(); };
  ui.透明标签3.events.leftButtonDown = [this] { panels_->OpenContact(); };
  ui.背景图片.events.leftButtonDown = [this] { presence_->StartWindowDrag(); };
  ui.设置.events.leftButtonDown = [this] { presence_->StartWindowDrag(); };
  ui.背景图片.events.doubleClick = [this] { presence_->SnapToCorner(); };
  ui.图形按钮1.events.click = [this] { fadeIn_->FadeInWindow(); };
  ui.图形按钮2.events.click = [this] { fadeIn_->FadeInWindow(); };
  ui.图片框1.events.leftButtonDown = [this] { pinSwitch_->ToggleSwitch(); };
  // Picture boxes take double-clicks: a quick second press of the knob
  // arrives as one and still counts.
  ui.图片框1.events.doubleClick = [this] { pinSwitch_->ToggleSwitch(); };
  ui.编辑框1.events.mouseWheel = [this] { pinSwitch_->ToggleSwitch(); };
  ui.时钟1.events.tick = [this] { pinSwitch_->SlideSwitchTick(); };
  ui.隐藏时钟.events.tick = [this] { presence_->AutoHideTick(); };

  ui.选择框1.events.click = [this] { settingChanges_->ToggleStartWithWindows(); };
  ui.选择框2.events.click = [this] { settingChanges_->ToggleSpectrum(); };
  ui.拖放对象1.events.fileDropped = [this](const std::wstring& path) { settingChanges_->OnFileDropped(path); };
  // 选择框3 (检测更新) stores nothing and does nothing.
  // 画雪花 and 调整速度 only show that it snows: the snow thread steps the
  // flakes and changes the wind, so they get no handler and stop at their
  // first tick.
}

void Gadget::KeyTick() {
  PlayKeySound();
  keyPollPace_->AfterTick();
}

bool Gadget::Start(const InstanceIdentity& identity) {
  if (IsAlreadyRunning(identity.guardName)) {
    ActivateRunningInstance(identity.guardName, identity.marker);
    return false;
  }
  MarkInstanceWindow(window_.Handle(), identity.guardName, identity.marker);
  window_.ShapeAsDesigned();
  SkinCloseButton();

  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window_.Handle(), GWLP_HINSTANCE));
  // Shared icons are owned by the system: nothing to free.
  auto icon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_TRAY), IMAGE_ICON, 24, 24, LR_SHARED));
  trayIcon_.Add(window_.Handle(), kTrayCallbackMessage, icon, "Lorvane");

  window_.ui().拖放对象1.RegisterOver(window_.ui().背景图片);
  RestoreSettings();
  return true;
}

void Gadget::SkinCloseButton() {
  closeButtonSkin_.MakeImageButton(window_.ui().按钮2.Handle());
  closeButtonSkin_.SetImagesFromBytes({.normal = EmbeddedFile(IDR_CLOSE_NORMAL),
                                       .hover = EmbeddedFile(IDR_CLOSE_HOVER),
                                       .pressed = EmbeddedFile(IDR_CLOSE_PRESSED),
                                       .disabled = std::nullopt});
}

void Gadget::RestoreSettings() {
  MainControls& ui = window_.ui();
  // The default shows until the user's picture is decoded.
  background_->ShowDefault();
  if (const std::wstring picture = ReadWideSetting(kBackgroundValue); !picture.empty()) background_->ShowFile(picture);
  // The box shows what Windows will do at log-on, whatever "kj" says.
  if (SettingChanges::StartsWithWindows()) ui.选择框1.SetChecked(true);
  if (IsFlagSet(ReadSetting(kSpectrumOffValue))) {
    ui.选择框2.SetChecked(false);
    for (Label* bar : ui.spectrumBars) bar->SetVisible(false);
  }
}

void Gadget::OnTrayIconEvent(TrayEvent event) {
  if (event == TrayEvent::RightClick) {
    POINT at;
    GetCursorPos(&at);
    trayMenu_.Show(window_.Handle(), at);
  } else if (event == TrayEvent::LeftDoubleClick) {
    ShowWindow(window_.Handle(), SW_SHOWNORMAL);
    window_.PlaceInCorner();
    // Stays put for a while before auto-hide may tuck it away again; a
    // pinned window stays pinned.
    presence_->RestoredFromTray();
  }
}

void Gadget::Exit() {
  snow_->FinishSnow();
  trayIcon_.Remove();
  PostQuitMessage(0);
}

}  // namespace lorvane
