#include "app/main_window.h"

#include <string>

#include "app/background.h"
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
      选择框1(form.Get<CheckBox>("选择框1")),
      选择框2(form.Get<CheckBox>("选择框2")),
      列表框1(form.Get<ListBox>("列表框1")),
      列表框2(form.Get<ListBox>("列表框2")),
      获取键盘代码时钟(form.Get<Timer>("获取键盘代码时钟")),
      检测时钟(form.Get<Timer>("检测时钟")),
      超出时钟(form.Get<Timer>("超出时钟")),
      平静时钟(form.Get<Timer>("平静时钟")),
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
  const std::string programDir = ProgramDirectory();
  tasks_ = std::make_unique<UiTasks>();

  folderNames_ = std::make_unique<ListBoxNames>(ui.列表框1);
  fileNames_ = std::make_unique<ListBoxNames>(ui.列表框2);
  randomMusic_ = std::make_unique<RandomMusicLists>(programDir, ui.列表框1, ui.列表框2);
  spectrum_ = std::make_unique<SpectrumDisplay>(
      SpectrumControls{Handle(), ui.选择框2, ui.spectrumBars, ui.超出时钟, ui.平静时钟}, TheRandom(), *tasks_);
  keystrokeSpectrum_ = std::make_unique<KeystrokeSpectrum>(*spectrum_);
  keySound_ = std::make_unique<KeySound>(programDir, keys_, trayMenu_, *folderNames_, *fileNames_, player_,
                                         *keystrokeSpectrum_, TheRandom());
  snow_ = std::make_unique<SnowOverlay>(ui.画雪花, ui.调整速度, TheRandom());
  organizer_ = MakeDesktopOrganizer(Handle());
  commands_ = std::make_unique<TrayCommands>(trayMenu_, ui.获取键盘代码时钟, *randomMusic_, trayIcon_, *snow_, *organizer_,
                                             *tasks_);

  ui.获取键盘代码时钟.events.tick = [this] { PlayKeySound(); };
  ui.平静时钟.events.tick = [this] { spectrum_->StartCalmStep(); };
  ui.超出时钟.events.tick = [this] { spectrum_->ClampStep(); };
  ui.检测时钟.events.tick = [this] { spectrum_->CheckTimers(); };
  ui.按钮2.events.click = [this] { CloseToTray(); };
  // 画雪花 and 调整速度 only show that it snows: the snow thread steps the
  // flakes and changes the wind, so their ticks have nothing to do.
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
  PlaceInCorner();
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
  ShowBackgroundFrom(ui_->背景图片, ReadSetting(kBackgroundValue));
  if (IsFlagSet(ReadSetting(kStartupValue))) ui_->选择框1.SetChecked(true);
  if (IsFlagSet(ReadSetting(kSpectrumOffValue))) {
    ui_->选择框2.SetChecked(false);
    for (Label* bar : ui_->spectrumBars) bar->SetVisible(false);
  }
}

void MainWindow::Show() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

void MainWindow::PlaceInCorner() {
  SetWindowPos(Handle(), nullptr, GetSystemMetrics(SM_CXSCREEN) - kRightInset,
               GetSystemMetrics(SM_CYSCREEN) - kBottomInset, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::CloseToTray() { ShowWindow(Handle(), SW_HIDE); }

void MainWindow::OnTrayIconEvent(TrayEvent event) {
  if (event == TrayEvent::RightClick) {
    POINT at;
    GetCursorPos(&at);
    trayMenu_.Show(Handle(), at);
  } else if (event == TrayEvent::LeftDoubleClick) {
    ui_->隐藏时钟.SetInterval(0);
    ShowWindow(Handle(), SW_SHOWNORMAL);
    PlaceInCorner();
    // Stay put for a while before auto-hide may tuck the window away again.
    WaitPumping(5000);
    ui_->隐藏时钟.SetInterval(200);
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
  if (message == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
    // Explorer restarted: without this the gadget would lose its menu.
    trayIcon_.Readd();
    return 0;
  }
  return FormWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace lorvane
