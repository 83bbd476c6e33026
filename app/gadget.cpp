#include "app/gadget.h"

#include <string>

#include "app/settings.h"
#include "organizer/desktop_file_system.h"
#include "resources/resource_ids.h"
#include "toolkit/art_scale.h"
#include "toolkit/embedded.h"
#include "toolkit/program_dir.h"
#include "toolkit/random.h"
#include "toolkit/window_dpi.h"

namespace lorvane {

namespace {

HINSTANCE InstanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)); }

}  // namespace

std::unique_ptr<Gadget> Gadget::Make(HINSTANCE instance, GadgetOptions options) {
  auto window = std::make_unique<MainWindow>();
  if (!window->Create(instance)) return nullptr;
  return std::unique_ptr<Gadget>(new Gadget(std::move(window), std::move(options)));
}

// Every part, in the order each needs the ones before it: the key road (the
// sound lists, the bars, the key's sound, the poll's pace), the tray menu's
// parts, then the panels.
Gadget::Gadget(std::unique_ptr<MainWindow> window, GadgetOptions options)
    : window_(std::move(window)),
      ui_(window_->ui()),
      trayKeeper_(trayIcon_, tasks_),
      systemPlayer_(options.player ? nullptr : std::make_unique<MixingPlayer>()),
      player_(options.player ? *options.player : *systemPlayer_),
      keyStateReadGate_(inputClock_),
      keyboardReports_(options.keys ? nullptr : std::make_unique<KeyboardReports>(window_->Handle())),
      tickKeys_(TickKeys(options.keys)),
      folderNames_(ui_.列表框1),
      fileNames_(ui_.列表框2),
      randomMusic_(ProgramDirectory(), ui_.列表框1, ui_.列表框2),
      spectrum_(SpectrumControls{window_->Handle(), ui_.选择框2, ui_.spectrumBars, ui_.超出时钟, ui_.平静时钟},
                TheRandom(), tasks_),
      keystrokeSpectrum_(spectrum_),
      keySound_(ProgramDirectory(), tickKeys_, trayMenu_, folderNames_, fileNames_, player_, keystrokeSpectrum_,
                TheRandom()),
      keyTickTimer_(ui_.获取键盘代码时钟),
      snow_(ui_.画雪花, ui_.调整速度, TheRandom()),
      organizer_(MakeDesktopOrganizer(window_->Handle())),
      ownService_(std::make_shared<OwnService>(ProgramDirectory())),
      translate_(InstanceOf(window_->Handle()), tasks_, ownService_),
      commands_(trayMenu_, keyTickTimer_, randomMusic_, snow_, *organizer_, translate_, [this] { Exit(); }),
      background_(ui_.背景图片, tasks_, kMainWidth, kPanelHeight),
      panels_(PanelControls{window_->Handle(), ui_.背景图片, ui_.设置, ui_.图形按钮6, ui_.透明标签3}, background_),
      fadeIn_(window_->Handle(), tasks_),
      presence_(window_->Handle(), ui_.隐藏时钟, window_->scale()),
      pinSwitch_(PinControls{window_->Handle(), ui_.图片框1, ui_.编辑框1, ui_.时钟1}, presence_),
      settingChanges_(ui_.选择框1, ui_.选择框2, ui_.spectrumBars, background_,
                      options.inform ? std::move(options.inform) : MessageBoxInform(window_->Handle()), tasks_) {
  // Keys read from the reports come at their own pace: the timer runs only
  // while one waits for its tick. Polled system key states are read at the
  // ticks that follow input, and the timer never rests. Keys given by a
  // caller are read at every tick.
  if (keyboardReports_ && &tickKeys_ == &keyboardReports_->keys())
    keyTickTimer_.RestBetweenReports();
  else if (keyboardReports_)
    keySound_.GateWith(keyStateReadGate_);
  BindControls();
}

KeyStateSource& Gadget::TickKeys(KeyStateSource* given) {
  if (given) return *given;
  if (keyboardReports_->Registered()) return keyboardReports_->keys();
  return systemKeys_;
}

GadgetParts Gadget::parts() {
  return {*window_, tasks_,     trayMenu_,   trayIcon_, trayKeeper_, keySound_, keyTickTimer_, spectrum_,
          snow_,    translate_, background_, panels_,   fadeIn_,     presence_, pinSwitch_,    settingChanges_};
}

void Gadget::BindControls() {
  MainWindowEvents& events = window_->events();
  events.trayIcon = [this](TrayEvent event) { OnTrayIconEvent(event); };
  events.command = [this](TrayCommand command) { return commands_.Run(command); };
  events.close = [this] { CloseToTray(); };
  // A report is only recorded here; the tick names it. Reports that came
  // together are one tick, the last one's, as keys one poll found were; a
  // lone report is named at once.
  events.keyboardInput = [this](HRAWINPUT handle) {
    KeyReport report;
    if (!keyboardReports_ || !keyboardReports_->Record(handle, report)) return;
    if (!report.breakCode && snow_.Snowing()) snow_.GiveWayToKey();
    if (MoreReportsQueued())
      keyTickTimer_.WaitForTick();
    else
      KeyTick();
  };
  events.taskbarCreated = [this] { trayKeeper_.ShellRestarted(); };
  // A window closed while there was no icon stays closed: it goes from the
  // taskbar to the tray.
  trayKeeper_.iconCame = [this] { presence_.LeaveTaskbar(); };
  // The controls have moved to the new scale and picked their art again;
  // these keep theirs apart.
  events.dpiChanged = [this] {
    const int dpi = window_->scale().dpi;
    ShowCloseButtonAt(dpi);
    background_.Rescaled();
    trayIcon_.ReloadIcon(static_cast<unsigned>(dpi));
  };

  ui_.获取键盘代码时钟.events.tick = [this] { KeyTick(); };
  ui_.平静时钟.events.tick = [this] { spectrum_.CalmStep(); };
  ui_.超出时钟.events.tick = [this] { spectrum_.ClampStep(); };
  ui_.检测时钟.events.tick = [this] { spectrum_.CheckTimers(); };
  ui_.按钮2.events.click = [this] { CloseToTray(); };

  ui_.透明标签2.events.leftButtonDown = [this] { panels_.ShowSettingsPanel(); };
  ui_.透明标签5.events.leftButtonDown = [this] { panels_.ShowMainPanel(); };
  ui_.透明标签4.events.leftButtonDown = [this] { panels_.ToggleAboutView(); };
  ui_.图形按钮6.events.click = [this] { panels_.OpenContact(); };
  ui_.透明标签3.events.leftButtonDown = [this] { panels_.OpenContact(); };
  ui_.背景图片.events.leftButtonDown = [this] { presence_.StartWindowDrag(); };
  ui_.设置.events.leftButtonDown = [this] { presence_.StartWindowDrag(); };
  ui_.背景图片.events.doubleClick = [this] { presence_.SnapToCorner(); };
  ui_.图形按钮1.events.click = [this] { fadeIn_.FadeInWindow(); };
  ui_.图形按钮2.events.click = [this] { fadeIn_.FadeInWindow(); };
  ui_.图片框1.events.leftButtonDown = [this] { pinSwitch_.ToggleSwitch(); };
  // Picture boxes take double-clicks: a quick second press of the knob
  // arrives as one and still counts.
  ui_.图片框1.events.doubleClick = [this] { pinSwitch_.ToggleSwitch(); };
  ui_.编辑框1.events.mouseWheel = [this] { pinSwitch_.ToggleSwitch(); };
  ui_.时钟1.events.tick = [this] { pinSwitch_.SlideSwitchTick(); };
  ui_.隐藏时钟.events.tick = [this] { presence_.AutoHideTick(); };

  ui_.选择框1.events.click = [this] { settingChanges_.ToggleStartWithWindows(); };
  ui_.选择框2.events.click = [this] { settingChanges_.ToggleSpectrum(); };
  ui_.拖放对象1.events.fileDropped = [this](const std::wstring& path) { settingChanges_.OnFileDropped(path); };
  // 选择框3 (检测更新) stores nothing and does nothing.
  // 画雪花 and 调整速度 only show that it snows: the snow thread steps the
  // flakes and changes the wind, so they get no handler and stop at their
  // first tick.
}

void Gadget::KeyTick() {
  keySound_.PlayKeySound();
  keyTickTimer_.AfterTick();
}

void Gadget::Start(const InstanceIdentity& identity) {
  MarkInstanceWindow(window_->Handle(), identity.guardName, identity.marker);
  window_->ShapeAsDesigned();
  SkinCloseButton();

  trayKeeper_.Add(window_->Handle(), kTrayCallbackMessage, IDI_TRAY, "Lorvane");

  ui_.拖放对象1.RegisterOver(ui_.背景图片);
  RestoreSettings();
}

void Gadget::SkinCloseButton() {
  closeButtonSkin_.MakeImageButton(ui_.按钮2.Handle());
  ShowCloseButtonAt(window_->scale().dpi);
}

void Gadget::ShowCloseButtonAt(int dpi) {
  const auto art = static_cast<unsigned>(dpi);
  closeButtonSkin_.SetImagesFromBytes({.normal = EmbeddedArt(IDR_CLOSE_NORMAL, art),
                                       .hover = EmbeddedArt(IDR_CLOSE_HOVER, art),
                                       .pressed = EmbeddedArt(IDR_CLOSE_PRESSED, art),
                                       .disabled = std::nullopt});
  // The faces are drawn for their own scale; they show at what is left of the window's.
  closeButtonSkin_.SetImageDpi(dpi * 100 / ArtScaleFor(art));
}

void Gadget::RestoreSettings() {
  // The default shows until the user's picture is decoded.
  background_.ShowDefault();
  if (const std::wstring picture = ReadWideSetting(kBackgroundValue); !picture.empty()) background_.ShowFile(picture);
  // The box shows what Windows will do at log-on, whatever "kj" says.
  if (SettingChanges::StartsWithWindows()) ui_.选择框1.SetChecked(true);
  if (IsFlagSet(ReadSetting(kSpectrumOffValue))) {
    ui_.选择框2.SetChecked(false);
    for (Label* bar : ui_.spectrumBars) bar->SetVisible(false);
  }
}

void Gadget::OnTrayIconEvent(TrayEvent event) {
  if (event == TrayEvent::RightClick) {
    POINT at;
    GetCursorPos(&at);
    trayMenu_.Show(window_->Handle(), at);
  } else if (event == TrayEvent::LeftDoubleClick) {
    ShowFromTray();
  }
}

void Gadget::ShowFromTray() {
  ShowWindow(window_->Handle(), SW_SHOWNORMAL);
  window_->PlaceInStartCorner();
  // Stays put for a while before auto-hide may tuck it away again; a
  // pinned window stays pinned.
  presence_.RestoredFromTray();
}

void Gadget::CloseToTray() {
  if (trayKeeper_.shown())
    presence_.CloseToTray();
  else
    presence_.CloseToTaskbar();
}

void Gadget::Exit() {
  snow_.StopSnowAndWait();
  trayKeeper_.Remove();
  PostQuitMessage(0);
}

}  // namespace lorvane
