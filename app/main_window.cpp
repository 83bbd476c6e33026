#include "app/main_window.h"

#include <string>

#include "app/desktop_monitors.h"
#include "app/window_region.h"

namespace lorvane {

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
    : FormWindow(MainWindowDesign()), taskbarCreatedMessage_(RegisterWindowMessageA("TaskbarCreated")) {}

bool MainWindow::Create(HINSTANCE instance) {
  if (!FormWindow::Create(instance)) return false;
  ui_ = std::make_unique<MainControls>(form());
  return true;
}

void MainWindow::ShapeAsDesigned() {
  ResizeToDesign(kMainWidth, kMainHeight);
  ui_->背景图片.Resize(kMainWidth, kPanelHeight);
  ApplyRoundedRegion(Handle(), scale().Px(kCornerEllipse));
  shaped_ = true;
  SetWindowLongPtrA(Handle(), GWL_EXSTYLE, GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(Handle(), 0, kMainAlpha, LWA_ALPHA);
  // The designs' corner is on the primary monitor.
  PlaceInStartCorner(PrimaryMonitor());
}

void MainWindow::Show() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

void MainWindow::PlaceInStartCorner() { PlaceInStartCorner(MonitorOfWindow(Handle())); }

void MainWindow::PlaceInStartCorner(const MonitorArea& monitor) {
  const WindowPlace place = PlaceOf(Handle());
  cornerPlace_ =
      CornerPlace(monitor, place.width, place.height, scale().Px(kStartRightInset), scale().Px(kStartBottomInset));
  MoveWindowTo(Handle(), *cornerPlace_);
}

bool MainWindow::InStartCorner() const {
  const WindowPlace place = PlaceOf(Handle());
  return cornerPlace_ && *cornerPlace_ == ScreenPos{place.left, place.top};
}

void MainWindow::OnDpiChanged(const DesignScale& scale, const RECT& suggested) {
  const bool inCorner = InStartCorner();
  FormWindow::OnDpiChanged(scale, suggested);
  if (shaped_) ApplyRoundedRegion(Handle(), scale.Px(kCornerEllipse));
  if (inCorner) PlaceInStartCorner();
  if (events_.dpiChanged) events_.dpiChanged();
}

void MainWindow::OnDesktopChanged() {
  // In the tray: the double-click that brings it back places it anew.
  if (IsIconic(Handle()) || !IsWindowVisible(Handle())) return;
  // A window in its corner follows the corner; any other stays clear of the
  // taskbar (a hidden one then hides again at the work area's edge).
  if (InStartCorner()) return PlaceInStartCorner();
  const WindowPlace place = PlaceOf(Handle());
  const ScreenPos fitted = FitIntoWorkArea(place, MonitorOfWindow(Handle()));
  if (fitted != ScreenPos{place.left, place.top}) MoveWindowTo(Handle(), fitted);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kTrayCallbackMessage) {
    if (events_.trayIcon) events_.trayIcon(TrayEventOf(lParam));
    return 0;
  }
  if (message == WM_COMMAND && lParam == 0 && events_.command) {
    if (events_.command(static_cast<TrayCommand>(LOWORD(wParam)))) return 0;
  }
  if (message == WM_CLOSE) {
    // The window lives as long as the program, which ends only through the
    // tray menu: Alt+F4 (or any WM_CLOSE) closes it to the tray. Destroyed,
    // it would leave a process without keys, icon or window that a new start
    // finds running but cannot bring back.
    if (events_.close) events_.close();
    return 0;
  }
  // The report itself still goes to the default handling below, which frees it.
  if (message == WM_INPUT && events_.keyboardInput) events_.keyboardInput(reinterpret_cast<HRAWINPUT>(lParam));
  if ((message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA) || message == WM_DISPLAYCHANGE) {
    OnDesktopChanged();
    return FormWindow::HandleMessage(message, wParam, lParam);
  }
  if (message == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
    // Explorer restarted: without this the gadget would lose its menu.
    if (events_.taskbarCreated) events_.taskbarCreated();
    return 0;
  }
  return FormWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace lorvane
