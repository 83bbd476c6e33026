// The main window as start-up leaves it, the single-instance guard and the
// settings read back at start.
#include <gtest/gtest.h>

#include <string>

#include "app/background.h"
#include "app/settings.h"
#include "app/startup.h"
#include "tests/wine/test_support.h"
#include "toolkit/png_control.h"
#include "toolkit/wide_text.h"
#include "toolkit/win_handles.h"

namespace lorvane {
namespace {

using testing_support::MakeBmp;
using testing_support::StartedGadget;
using testing_support::TempDir;
using testing_support::UniqueGuardName;

// Deletes the four stored values before and after each test, so a test starts from the defaults
// and leaves nothing to the next one.
class CleanSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {kBackgroundValue, kStartupValue, kSpectrumOffValue, kTranslateServiceValue})
      DeleteSetting(name);
  }
  void TearDown() override { SetUp(); }
};

using MainWindowStartup = CleanSettings;

TEST_F(MainWindowStartup, ShrinksRoundsFadesAndPlacesTheWindow) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  HWND window = started.handle();
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) - 250);
  EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) - 200);
  EXPECT_EQ(rect.right - rect.left, 251);
  EXPECT_EQ(rect.bottom - rect.top, 168);
  EXPECT_EQ(started.ui().背景图片.Width(), 251);
  EXPECT_EQ(started.ui().背景图片.Height(), 171);

  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_TRUE(flags & LWA_ALPHA);

  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window, region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  EXPECT_EQ(box.right, 251);  // CreateRoundRectRgn's right/bottom edges are exclusive
  EXPECT_FALSE(PtInRegion(region, 0, 0)) << "corners are cut";
  EXPECT_TRUE(PtInRegion(region, 125, 84));
  DeleteObject(region);

  EXPECT_TRUE(started.parts().trayIcon.added());
}

TEST_F(MainWindowStartup, MarksItsWindowForLaterInstances) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  // A later instance finds the window by this property and its value.
  const HANDLE mark = GetPropA(started.handle(), started.guard().c_str());
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(mark), StartedGadget::kMarker);
}

TEST_F(MainWindowStartup, TaskbarRestartAddsTheTrayIconAgain) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  started.parts().trayIcon.Remove();
  ASSERT_FALSE(started.parts().trayIcon.added());
  SendMessageA(started.handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(started.parts().trayIcon.added());
}

// Whether the shell holds the main window's icon: only an icon it holds can be modified.
bool ShellHoldsIcon(HWND owner) {
  // The shell knows an icon by its window and uID. uFlags stays zero, so NIM_MODIFY changes
  // nothing and its result only tells whether the icon exists.
  NOTIFYICONDATAA icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = owner;
  icon.uID = 1;
  return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;
}

// "TaskbarCreated" from a shell that lost the icon, and from one that still
// shows it (a repeated broadcast): either way the shell holds the icon
// afterwards, and the end of the program takes it away.
TEST_F(MainWindowStartup, TaskbarCreatedLeavesTheIconShownAndRemovable) {
  for (const bool shellLostIt : {true, false}) {
    SCOPED_TRACE(shellLostIt ? "the shell lost the icon" : "the shell still shows it");
    StartedGadget started;
    ASSERT_TRUE(started.setUp());
    HWND window = started.handle();
    ASSERT_TRUE(ShellHoldsIcon(window));
    if (shellLostIt) {
      NOTIFYICONDATAA icon{};
      icon.cbSize = sizeof icon;
      icon.hWnd = window;
      icon.uID = 1;
      ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &icon));
    }
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(ShellHoldsIcon(window));
    EXPECT_TRUE(started.parts().trayIcon.added());
    started.parts().trayIcon.Remove();
    EXPECT_FALSE(ShellHoldsIcon(window)) << "the icon outlives its program";
  }
}

TEST(InstanceGuard, OnlyTheFirstHolderIsFirstUntilEveryHolderIsGone) {
  const std::string name = UniqueGuardName();
  {
    const InstanceGuard first(name.c_str());
    EXPECT_TRUE(first.first());
    EXPECT_FALSE(InstanceGuard(name.c_str()).first());
    EXPECT_FALSE(InstanceGuard(name.c_str()).first());
  }
  EXPECT_TRUE(InstanceGuard(name.c_str()).first()) << "the event outlived its holders";
}

TEST(InstanceGuard, AnEventThisUserMayNotOpenStillMeansRunning) {
  // What an unelevated start meets when the running copy is elevated: the
  // event exists, but its security lets this token open nothing.
  const std::string name = UniqueGuardName();
  SECURITY_DESCRIPTOR security;
  InitializeSecurityDescriptor(&security, SECURITY_DESCRIPTOR_REVISION);
  ACL grantsNothing;
  InitializeAcl(&grantsNothing, sizeof(grantsNothing), ACL_REVISION);
  SetSecurityDescriptorDacl(&security, TRUE, &grantsNothing, FALSE);
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), &security, FALSE};
  UniqueKernelHandle elevatedCopys(CreateEventA(&attributes, FALSE, FALSE, name.c_str()));
  ASSERT_TRUE(elevatedCopys.get());

  EXPECT_FALSE(InstanceGuard(name.c_str()).first());
}

// Windows made on this thread while the hook is set.
class CreatedWindows {
 public:
  CreatedWindows() : hook_(SetWindowsHookExA(WH_CBT, &Proc, nullptr, GetCurrentThreadId())) { count_ = 0; }
  bool hooked() const { return static_cast<bool>(hook_); }
  int count() const { return count_; }

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) ++count_;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline int count_ = 0;
  UniqueHook hook_;
};

TEST(InstanceGuard, ASecondRunBringsTheFirstForwardAndBuildsNothing) {
  StartedGadget first;
  ASSERT_TRUE(first.setUp());
  first.gadget().Show();
  ShowWindow(first.handle(), SW_MINIMIZE);
  ShowWindow(first.handle(), SW_HIDE);
  ASSERT_TRUE(IsIconic(first.handle()));

  CreatedWindows created;
  ASSERT_TRUE(created.hooked());
  EXPECT_EQ(RunLorvane(GetModuleHandleA(nullptr), {first.guard().c_str(), StartedGadget::kMarker}), 0);
  EXPECT_EQ(created.count(), 0) << "the second run built a window";
  EXPECT_FALSE(IsIconic(first.handle()));
  EXPECT_TRUE(IsWindowVisible(first.handle()));
}

// The window carries the right property name with the value 0x1111. Asking for 0x2222 must leave
// it minimized; asking for 0x1111 then restores it, which proves that the first call failed on the
// value and not because the window could not be found.
TEST(InstanceGuard, OnlyTheExactMarkerCounts) {
  const std::string name = UniqueGuardName();
  MainWindow impostor;
  ASSERT_TRUE(impostor.Create(GetModuleHandleA(nullptr)));
  MarkInstanceWindow(impostor.Handle(), name.c_str(), 0x1111u);
  ShowWindow(impostor.Handle(), SW_SHOWMINNOACTIVE);
  ActivateRunningInstance(name.c_str(), 0x2222u);
  EXPECT_TRUE(IsIconic(impostor.Handle()));
  ActivateRunningInstance(name.c_str(), 0x1111u);
  EXPECT_FALSE(IsIconic(impostor.Handle()));
}

// ---- Settings read back at start ----------------------------------------

using SettingsRestore = CleanSettings;

// A null entry means the value is absent. "pp" works in reverse: exactly "1" hides the spectrum,
// while "0", "true", an empty text or no value leaves it shown.
TEST_F(SettingsRestore, FlagsCountOnlyWhenExactlyOne) {
  struct Case {
    const char* kj;
    const char* pp;
    bool startupChecked;
    bool spectrumShown;
  };
  const Case cases[] = {
      // "kj" no longer ticks 开机启动: the box shows the Run entries (desk_settings_test).
      {nullptr, nullptr, false, true}, {"1", "1", false, false}, {"1 ", "0", false, true},
      {"yes", "true", false, true},    {"", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("kj=") + (c.kj ? c.kj : "(none)") + " pp=" + (c.pp ? c.pp : "(none)"));
    // Clears what the previous row wrote; otherwise a row with null entries would inherit those
    // values. The settings must be in place before StartedGadget is made, since they are read at
    // start.
    SetUp();
    if (c.kj) WriteSetting(kStartupValue, c.kj);
    if (c.pp) WriteSetting(kSpectrumOffValue, c.pp);
    StartedGadget started;
    ASSERT_TRUE(started.setUp());
    EXPECT_EQ(started.ui().选择框1.Checked(), c.startupChecked);
    EXPECT_EQ(started.ui().选择框2.Checked(), c.spectrumShown);
    for (Label* bar : started.ui().spectrumBars) EXPECT_EQ(bar->Visible(), c.spectrumShown);
  }
}

TEST_F(SettingsRestore, BackgroundComesFromTheStoredPathOrTheDefault) {
  TempDir dir;
  const std::string picture = dir.Write("mine.bmp", MakeBmp(20, 10, 0xFF336699u));
  const std::string text = dir.Write("notes.txt", {'h', 'e', 'l', 'l', 'o'});
  const std::string empty = dir.Write("empty.bmp", {});
  struct Case {
    const char* what;
    std::string dz;
    int expectedWidth;
  };
  const Case cases[] = {
      {"a picture file", picture, 20},
      {"no value", "", 251},
      {"a deleted file", dir.path() + "\\gone.jpg", 251},
      {"a directory", dir.path(), 251},
      {"a file that is no picture", text, 251},
      {"an empty file", empty, 251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (!c.dz.empty()) WriteSetting(kBackgroundValue, c.dz);
    StartedGadget started;
    ASSERT_TRUE(started.setUp());
    started.parts().background.Settle();
    ASSERT_TRUE(started.ui().背景图片.HasPicture());
    EXPECT_EQ(started.ui().背景图片.picture().width(), c.expectedWidth);
  }
}

// Nothing stored: the empty text, our own service.
TEST_F(SettingsRestore, TranslationServiceIsTheStoredTextOrOurOwn) {
  EXPECT_EQ(TranslationServiceAddress(), "");
  ASSERT_TRUE(WriteSetting(kTranslateServiceValue, "127.0.0.1:9001"));
  EXPECT_EQ(TranslationServiceAddress(), "127.0.0.1:9001");
  DeleteSetting(kTranslateServiceValue);
}

TEST(BackgroundFile, HugeFilesAreNotRead) {
  TempDir dir;
  const std::string path = dir.Write("huge.jpg", {0xFF, 0xD8});
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER size;
  // One byte over the limit. Moving the file pointer and setting the end there grows the file
  // without writing that much data, and the JPEG start bytes FF D8 stay in front, so size is what
  // rules it out.
  size.QuadPart = static_cast<LONGLONG>(kMaxBackgroundFileBytes) + 1;
  SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  EXPECT_FALSE(ReadPictureFile(FromUtf8(path)).has_value());
  EXPECT_TRUE(ReadPictureFile(FromUtf8(dir.Write("small.bin", {1, 2, 3}))).has_value());
  EXPECT_FALSE(ReadPictureFile(L"\\\\.\\NUL").has_value()) << "a device is no picture";
}

}  // namespace
}  // namespace lorvane

namespace lorvane {
namespace {

COLORREF PanelPixel(HWND panel, POINT at) {
  WindowDc dc(panel);
  return GetPixel(dc.get(), at.x, at.y);
}

// The skinned close button takes WS_CLIPCHILDREN from the main panel; the
// panel's own paint must still leave the children that paint themselves.
TEST_F(MainWindowStartup, TheCloseButtonIsSkinnedAndThePanelSparesItsOtherChildren) {
  testing_support::StartedGadget started;
  ASSERT_TRUE(started.setUp());
  HWND panel = started.ui().背景图片.Handle();
  EXPECT_EQ(GetPropValue(started.ui().按钮2.Handle(), kTypeProp), kTypeImageButton);
  EXPECT_NE(GetPropValue(started.ui().按钮2.Handle(), kNormalImageProp), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(panel, GWLP_WNDPROC)), &ContainerProc);
  started.gadget().Show();
  testing_support::PumpPending();

  const RECT logo = started.parts().window.form().Get<ImageButton>("图形按钮4").Bounds();
  const POINT centre{(logo.left + logo.right) / 2, (logo.top + logo.bottom) / 2};
  const COLORREF before = PanelPixel(panel, centre);
  RedrawWindow(panel, &logo, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(PanelPixel(panel, centre), before);
}

}  // namespace
}  // namespace lorvane
