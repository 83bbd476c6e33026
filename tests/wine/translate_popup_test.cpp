// The translation popup as "划词(Q)" opens it from the tray menu: its place,
// shape and alpha, opened once however often it is chosen; its boxes and
// label after a capture or the translate picture, with the request reaching
// a service of the test's own; the result box's double-click copy.
#include <gtest/gtest.h>

#include "tests/wine/recording_server.h"  // before windows.h, as winsock2.h asks

#include <functional>
#include <string>

#include "app/settings.h"
#include "app/translate_window.h"
#include "tests/wine/test_support.h"
#include "translate/reply_parsing.h"

namespace lorvane {
namespace {

using testing_support::PumpPending;
using testing_support::PumpUntil;
using testing_support::RecordingServer;
using testing_support::StartedGadget;

void ChooseTranslate(StartedGadget& started) {
  SendMessageA(started.handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Translate), 0);
}

// Counts this thread's top-level windows of the popup's class. The counter travels as a pointer in
// the LPARAM, and the callback returns TRUE so that the enumeration goes on past a match and would
// find a second popup.
int PopupsOfThisThread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM count) {
        char name[64] = "";
        GetClassNameA(window, name, sizeof(name));
        if (std::string(name) == TranslateWindowDesign().className) ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(TranslatePopupWindow, OpensOnceAtTheTopOfTheScreenRoundedAndSeeThrough) {
  StartedGadget started;
  ASSERT_TRUE(started.setUp());
  TranslateWindow* window = started.parts().translate.window();
  ASSERT_NE(window, nullptr);
  const HWND popup = window->Handle();
  // Built with the gadget, but nothing shows and no selection is captured
  // until the user asks for it.
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_FALSE(window->popup().capturing());
  ChooseTranslate(started);

  RECT rect{};
  GetWindowRect(popup, &rect);
  EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) - 350);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right - rect.left, 245);
  EXPECT_EQ(rect.bottom - rect.top, 84);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(popup, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 220);
  EXPECT_TRUE(flags & LWA_ALPHA);
  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetWindowRgn(popup, region.get()), COMPLEXREGION);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_TRUE(window->popup().capturing());
  EXPECT_FALSE(window->form().Get<ComboBox>("组合框1").Visible());

  ChooseTranslate(started);
  ChooseTranslate(started);
  EXPECT_EQ(started.parts().translate.window(), window);
  EXPECT_EQ(window->Handle(), popup);
  EXPECT_EQ(PopupsOfThisThread(), 1);
}

// The popup open, its translation service a recording peer of the test's.
class OpenPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started_.setUp());
    earlierService_ = ReadSetting(kTranslateServiceValue);
    WriteSetting(kTranslateServiceValue, server_.address());
    ChooseTranslate(started_);
    window_ = started_.parts().translate.window();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_) window_->popup().WaitForWorkers();
    if (earlierService_.empty())
      DeleteSetting(kTranslateServiceValue);
    else
      WriteSetting(kTranslateServiceValue, earlierService_);
  }
  EditBox& Box(const char* name) { return window_->form().Get<EditBox>(name); }
  std::wstring Label() { return window_->form().Get<lorvane::Label>("透明标签1").Caption(); }
  std::string Query() {
    const std::string request = server_.received();
    const std::size_t at = request.find("query=");
    return at == std::string::npos ? "(no request)" : request.substr(at + 6, request.find("&t=") - at - 6);
  }

  // Declared before started_, so it is destroyed after the gadget and the service outlasts its
  // client.
  RecordingServer server_{std::string(kZhToEnPrefix) + R"(,"trans_result":{"data":[{"dst":"the result"}]}})"};
  StartedGadget started_;
  std::string earlierService_;
  TranslateWindow* window_ = nullptr;
};

TEST_F(OpenPopup, ACapturedWordIsShownLabelledAndTranslated) {
  window_->popup().ShowCaptured("word");
  EXPECT_EQ(Box("编辑框1").Text(), L"word");
  EXPECT_EQ(Label(), L"翻译: word");
  // The answer arrives later, so messages are pumped for up to 10 seconds. Once it is shown, the
  // request must have reached the server and Query can be read.
  ASSERT_TRUE(PumpUntil([&] { return Box("编辑框2").Text() == L"the result"; }, 10000));
  EXPECT_EQ(Query(), "word");
}

TEST_F(OpenPopup, ACaptureWithoutTextEmptiesTheSourceAndAsksNothing) {
  // Text put in beforehand, so that an empty box afterwards proves that the capture cleared it.
  Box("编辑框1").SetText(L"earlier");
  window_->popup().ShowCaptured("");
  EXPECT_EQ(Box("编辑框1").Text(), L"");
  EXPECT_EQ(Label(), L"翻译:");
  // Without this wait the check below could pass merely because a request was still on its way.
  window_->popup().WaitForWorkers();
  EXPECT_EQ(Query(), "(no request)");
}

TEST_F(OpenPopup, TheTranslatePictureAsksAgainEvenForAnEmptySource) {
  const HWND picture = window_->form().Get<PictureBox>("图片框3").Handle();
  SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The picture's label keeps the space after the colon even for an empty source, while an empty
  // capture shows none.
  EXPECT_EQ(Label(), L"翻译: ");
  window_->popup().WaitForWorkers();
  // An empty string here means that a request did go out, with nothing after "query=".
  EXPECT_EQ(Query(), "");

  Box("编辑框1").SetText(L"中");
  SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Label(), L"翻译: 中");
  window_->popup().WaitForWorkers();
  // The three UTF-8 bytes of 中, each percent-encoded.
  EXPECT_EQ(Query(), "%E4%B8%AD");
}

TEST_F(OpenPopup, DoubleClickingTheResultCopiesAllOfIt) {
  EditBox& result = Box("编辑框2");
  // The Chinese text and the emoji, a surrogate pair in UTF-16, would not both survive a detour
  // through an ANSI code page. Selecting only the first three characters shows that the copy
  // ignores the selection.
  result.SetText(L"hello wide world 饮用水 \U0001F600");
  SendMessageA(result.Handle(), EM_SETSEL, 0, 3);
  SendMessageA(result.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE text = GetClipboardData(CF_UNICODETEXT);
  // The clipboard owns this memory, so the text is copied out before the unlock and the close.
  const std::wstring copied = text ? static_cast<const wchar_t*>(GlobalLock(text)) : L"";
  if (text) GlobalUnlock(text);
  CloseClipboard();
  EXPECT_EQ(copied, L"hello wide world 饮用水 \U0001F600");
}

}  // namespace
}  // namespace lorvane
