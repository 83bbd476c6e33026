#include "app/main_window.h"

#include <string>

#include "app/auto_hide.h"
#include "app/background.h"
#include "app/desktop_monitors.h"
#include "app/settings.h"
#include "app/startup.h"
#include "organizer/desktop_file_system.h"
#include "resources/resource_ids.h"
#include "toolkit/embedded.h"
#include "toolkit/program_dir.h"
#include "toolkit/random.h"

namespace lorvane {

PngControl PngButton;

namespace {

std::array<Label*, kBarCount> FindBars(const Form& form) {
  std::array<Label*, kBarCount> bars{};
  for (int k = 1; k <= kBarCount; ++k) bars[k - 1] = &form.Get<Label>(SpectrumBarName(k));
  return bars;
}

}  // namespace

MainControls::MainControls(const Form& form)
    : 背景图片(form.Get<PictureBox>("背景图片")),
      设置(form.Get<PictureBox>("设置")),
      拖放对象1(form.Get<DropTarget>("拖放对象1")),
      按钮2(form.Get<ButtonControl>("按钮2")),
      透明标签2(form.Get<Label>("透明标签2")),
      透明标签3(form.Get<Label>("透明标签3")),
      透明标签4(form.Get<Label>("透明标签4")),
      透明标签5(form.Get<Label>("透明标签5")),
      图形按钮1(form.Get<ImageButton>("图形按钮1")),
      图形按钮2(form.Get<ImageButton>("图形按钮2")),
      图形按钮6(form.Get<ImageButton>("图形按钮6")),
      图片框1(form.Get<PictureBox>("图片框1")),
      编辑框1(form.Get<EditBox>("编辑框1")),
      选择框1(form.Get<CheckBox>("选择框1")),
      选择框2(form.Get<CheckBox>("选择框2")),
      列表框1(form.Get<ListBox>("列表框1")),
      列表框2(form.Get<ListBox>("列表框2")),
      获取键盘代码时钟(form.Get<Timer>("获取键盘代码时钟")),
      检测时钟(form.Get<Timer>("检测时钟")),
      超出时钟(form.Get<Timer>("超出时钟")),
      平静时钟(form.Get<Timer>("平静时钟")),
      时钟1(form.Get<Timer>("时钟1")),
      隐藏时钟(form.Get<Timer>("隐藏时钟")),
      画雪花(form.Get<Timer>("画雪花")),
      调整速度(form.Get<Timer>("调整速度")),
      spectrumBars(FindBars(form)) {}

MainWindow::MainWindow()
    : FormWindow(MainWindowDesign()),
      keys_(systemKeys_),
      player_(systemPlayer_),
      taskbarCreatedMessage_(RegisterWindowMessageA("TaskbarCreated")) {}

MainWindow::MainWindow(KeyStateSource& keys, SoundPlayer& player)
    : FormWindow(MainWindowDesign()),
      keys_(keys),
      player_(player),
      taskbarCreatedMessage_(RegisterWindowMessageA("TaskbarCreated")) {}

bool MainWindow::Create(HINSTANCE instance) {
  if (!FormWindow::Create(instance)) return false;
  ui_ = std::make_unique<MainControls>(form());
  BindHandlers();
  return true;
}

void MainWindow::BindHandlers() {
  MainControls& ui = *ui_;
  const std::wstring programDir = ProgramDirectory();
  tasks_ = std::make_unique<UiTasks>();

  folderNames_ = std::make_unique<ListBoxNames>(ui.列表框1);
  fileNames_ = std::make_unique<ListBoxNames>(ui.列表框2);
  randomMusic_ = std::make_unique<RandomMusicLists>(programDir, ui.列表框1, ui.列表框2);
  spectrum_ = std::make_unique<SpectrumDisplay>(
      SpectrumControls{Handle(), ui.选择框2, ui.spectrumBars, ui.超出时钟, ui.平静时钟}, TheRandom(), *tasks_);
  keystrokeSpectrum_ = std::make_unique<KeystrokeSpectrum>(*spectrum_);
  keySound_ = std::make_unique<KeySound>(programDir, keys_, trayMenu_, *folderNames_, *fileNames_, player_,
                                         *keystrokeSpectrum_, TheRandom());
  keyPollPace_ = std::make_unique<KeyPollPace>(ui.获取键盘代码时钟, inputClock_);
  // Keys given by a caller (benchmarks, tests) are read at every tick.
  if (&keys_ == &systemKeys_) {
    keySound_->GateWith(keyPollGate_);
    keyboardWake_ = std::make_unique<KeyboardWake>(Handle());
  }
  snow_ = std::make_unique<SnowOverlay>(ui.画雪花, ui.调整速度, TheRandom());
  organizer_ = MakeDesktopOrganizer(Handle());
  commands_ =
      std::make_unique<TrayCommands>(trayMenu_, *keyPollPace_, *randomMusic_, trayIcon_, *snow_, *organizer_, *tasks_);
  background_ = std::make_unique<BackgroundPicture>(ui.背景图片, *tasks_, kMainWidth, kPanelHeight);
  desk_ = std::make_unique<DeskPanels>(DeskControls{Handle(), ui.背景图片, ui.设置, ui.图形按钮6, ui.透明标签3,
                                                    ui.图片框1, ui.编辑框1, ui.时钟1, ui.隐藏时钟},
                                       *background_);
  settingChanges_ = std::make_unique<SettingChanges>(ui.选择框1, ui.选择框2, ui.spectrumBars, *background_,
                                                     inform_ ? inform_ : MessageBoxInform(Handle()));

  ui.获取键盘代码时钟.events.tick = [this] {
    PlayKeySound();
    // Without the system's key reports the timer never rests.
    if (keyboardWake_ && keyboardWake_->Registered()) keyPollPace_->AfterTick();
  };
  ui.平静时钟.events.tick = [this] { spectrum_->CalmStep(); };
  ui.超出时钟.events.tick = [this] { spectrum_->ClampStep(); };
  ui.检测时钟.events.tick = [this] { spectrum_->CheckTimers(); };
  ui.按钮2.events.click = [this] { CloseToTray(); };

  ui.透明标签2.events.leftButtonDown = [this] { desk_->ShowSettingsPanel(); };
  ui.透明标签5.events.leftButtonDown = [this] { desk_->ShowMainPanel(); };
  ui.透明标签4.events.leftButtonDown = [this] { desk_->ToggleAboutView(); };
  ui.图形按钮6.events.click = [this] { desk_->OpenContact(); };
  ui.透明标签3.events.leftButtonDown = [this] { desk_->OpenContact(); };
  ui.背景图片.events.leftButtonDown = [this] { desk_->StartWindowDrag(); };
  ui.设置.events.leftButtonDown = [this] { desk_->StartWindowDrag(); };
  ui.背景图片.events.doubleClick = [this] { desk_->SnapToCorner(); };
  ui.图形按钮1.events.click = [this] { desk_->FadeInWindow(); };
  ui.图形按钮2.events.click = [this] { desk_->FadeInWindow(); };
  ui.图片框1.events.leftButtonDown = [this] { desk_->ToggleSwitch(); };
  // Picture boxes take double-clicks: a quick second press of the knob
  // arrives as one and still counts.
  ui.图片框1.events.doubleClick = [this] { desk_->ToggleSwitch(); };
  ui.编辑框1.events.mouseWheel = [this] { desk_->ToggleSwitch(); };
  ui.时钟1.events.tick = [this] { desk_->SlideSwitchTick(); };
  ui.隐藏时钟.events.tick = [this] { desk_->AutoHideTick(); };

  ui.选择框1.events.click = [this] { settingChanges_->ToggleStartWithWindows(); };
  ui.选择框2.events.click = [this] { settingChanges_->ToggleSpectrum(); };
  ui.拖放对象1.events.fileDropped = [this](const std::wstring& path) { settingChanges_->OnFileDropped(path); };
  // 选择框3 (检测更新) stores nothing and does nothing.
  // 画雪花 and 调整速度 only show that it snows: the snow thread steps the
  // flakes and changes the wind, so they get no handler and stop at their
  // first tick.
}

bool MainWindow::OnMainWindowCreated(const InstanceIdentity& identity) {
  if (IsAlreadyRunning(identity.guardName)) {
    ActivateRunningInstance(identity.guardName, identity.marker);
    return false;
  }
  MarkInstanceWindow(Handle(), identity.guardName, identity.marker);

  SetWindowPos(Handle(), nullptr, 0, 0, kMainWidth, kMainHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ui_->背景图片.Resize(kMainWidth, kPanelHeight);
  ApplyRoundedRegion(Handle(), kCornerEllipse);
  SetWindowLongPtrA(Handle(), GWL_EXSTYLE, GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(Handle(), 0, kMainAlpha, LWA_ALPHA);
  // The designs' corner is on the primary monitor.
  PlaceInCorner(PrimaryMonitor());
  SkinCloseButton();

  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Handle(), GWLP_HINSTANCE));
  // Shared icons are owned by the system: nothing to free.
  auto icon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_TRAY), IMAGE_ICON, 24, 24, LR_SHARED));
  trayIcon_.Add(Handle(), kTrayCallbackMessage, icon, "Lorvane");

  ui_->拖放对象1.RegisterOver(ui_->背景图片);
  RestoreSettings();
  return true;
}

void MainWindow::SkinCloseButton() {
  PngButton.MakeImageButton(ui_->按钮2.Handle());
  PngButton.SetImagesFromBytes({.normal = EmbeddedFile(IDR_CLOSE_NORMAL),
                                .hover = EmbeddedFile(IDR_CLOSE_HOVER),
                                .pressed = EmbeddedFile(IDR_CLOSE_PRESSED),
                                .disabled = std::nullopt});
}

void MainWindow::RestoreSettings() {
  // The default shows until the user's picture is decoded.
  background_->ShowDefault();
  if (const std::wstring picture = ReadWideSetting(kBackgroundValue); !picture.empty()) background_->ShowFile(picture);
  // The box shows what Windows will do at log-on, whatever "kj" says.
  if (SettingChanges::StartsWithWindows()) ui_->选择框1.SetChecked(true);
  if (IsFlagSet(ReadSetting(kSpectrumOffValue))) {
    ui_->选择框2.SetChecked(false);
    for (Label* bar : ui_->spectrumBars) bar->SetVisible(false);
  }
}

void MainWindow::Show() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

void MainWindow::PlaceInCorner() { PlaceInCorner(MonitorOfWindow(Handle())); }

void MainWindow::PlaceInCorner(const MonitorArea& monitor) {
  const WindowPlace place = PlaceOf(Handle());
  cornerPlace_ = CornerPlace(monitor, place.width, place.height, kRightInset, kBottomInset);
  MoveWindowTo(Handle(), *cornerPlace_);
}

void MainWindow::OnDesktopChanged() {
  // In the tray: the double-click that brings it back places it anew.
  if (IsIconic(Handle()) || !IsWindowVisible(Handle())) return;
  const WindowPlace place = PlaceOf(Handle());
  // A window in its corner follows the corner; any other stays clear of the
  // taskbar (a hidden one then hides again at the work area's edge).
  if (cornerPlace_ && *cornerPlace_ == ScreenPos{place.left, place.top}) return PlaceInCorner();
  const ScreenPos fitted = FitIntoWorkArea(place, MonitorOfWindow(Handle()));
  if (fitted != ScreenPos{place.left, place.top}) MoveWindowTo(Handle(), fitted);
}

void MainWindow::OnTrayIconEvent(TrayEvent event) {
  if (event == TrayEvent::RightClick) {
    POINT at;
    GetCursorPos(&at);
    trayMenu_.Show(Handle(), at);
  } else if (event == TrayEvent::LeftDoubleClick) {
    ShowWindow(Handle(), SW_SHOWNORMAL);
    PlaceInCorner();
    // Stays put for a while before auto-hide may tuck it away again; a
    // pinned window stays pinned.
    desk_->RestoredFromTray();
  }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kTrayCallbackMessage) {
    OnTrayIconEvent(TrayEventOf(lParam));
    return 0;
  }
  if (message == WM_COMMAND && lParam == 0 && commands_) {
    if (commands_->Run(static_cast<TrayCommand>(LOWORD(wParam)))) return 0;
  }
  if (message == WM_CLOSE) {
    // The window lives as long as the program, which ends only through the
    // tray menu: Alt+F4 (or any WM_CLOSE) closes it to the tray. Destroyed,
    // it would leave a process without keys, icon or window that a new start
    // finds running but cannot bring back.
    CloseToTray();
    return 0;
  }
  if (message == WM_INPUT && keyPollPace_ && keyPollPace_->OnKeyboardInput()) {
    // A tick at once, while the key states are fresh; the report itself
    // still goes to the default handling below, which frees it.
    PlayKeySound();
  }
  if ((message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA) || message == WM_DISPLAYCHANGE) {
    OnDesktopChanged();
    return FormWindow::HandleMessage(message, wParam, lParam);
  }
  if (message == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
    // Explorer restarted: without this the gadget would lose its menu.
    trayIcon_.Readd();
    return 0;
  }
  return FormWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace lorvane
