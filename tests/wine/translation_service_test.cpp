// The whole road of one translation: the gadget starts its own service from
// the folder beside it, and its real Translator asks it, as the popup does.
// Winsock 2 before windows.h, which gtest brings in.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/menu_design.h"
#include "app/settings.h"
#include "app/translate_window.h"
#include "tests/wine/test_support.h"
#include "toolkit/program_dir.h"
#include "translate/local_service.h"
#include "translate/translator.h"

namespace lorvane {
namespace {

// A port of 127.0.0.1 nothing listens on once this returns.
int FreePort() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  closesocket(s);
  WSACleanup();
  return ntohs(address.sin_port);
}

using testing_support::PumpUntil;

// The service started by the gadget's own launcher on a free port, shared
// by the tests: reading the dictionary takes a moment.
class OwnService : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    port_ = FreePort();
    address_ = "127.0.0.1:" + std::to_string(port_);
    service_ = new LocalService(ProgramDirectory());
    started_ = service_->EnsureRunning(address_) && PumpUntil([] { return SomethingAnswersOn(port_); }, 60000);
  }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }

  // What the result box would show for this source text.
  std::wstring Translate(std::u8string_view source, int direction = -1) {
    UiTasks tasks;
    std::wstring shown;
    bool done = false;
    auto neverStarted = std::make_shared<LocalServiceStarter>(L"");  // the service under test is not the gadget's own
    Translator translator(
        tasks, neverStarted, [] { return address_; }, [&](const std::wstring& text) { shown = text, done = true; });
    if (direction >= 0) translator.OnDirectionChosen(direction);
    translator.Translate(testing_support::Utf8(source));
    PumpUntil([&] { return done; }, 20000);
    translator.WaitForRuns();
    return shown;
  }

  static inline int port_ = 0;
  static inline std::string address_;
  static inline LocalService* service_ = nullptr;
  static inline bool started_ = false;
};

TEST_F(OwnService, ChineseWordShowsItsEnglish) {
  ASSERT_TRUE(started_);
  EXPECT_EQ(Translate(u8"你好"), L"hello; hi");
  EXPECT_EQ(Translate(u8"我爱你"), L"I love you");
}

TEST_F(OwnService, EnglishWordShowsItsChinese) {
  ASSERT_TRUE(started_);
  EXPECT_EQ(Translate(u8"dog").rfind(L"狗; ", 0), 0u);
  EXPECT_EQ(Translate(u8"cats", 2).rfind(L"猫; ", 0), 0u);  // 英译中 chosen
}

TEST_F(OwnService, SeveralEnglishSentencesShowOneParagraphEach) {
  ASSERT_TRUE(started_);
  EXPECT_EQ(Translate(u8"I love books. Dogs run!"), L"我爱书。\r\n\r\n狗跑！\r\n\r\n");
}

// The popup "划词(Q)" opens, pointed at the service by the "fy" setting: the
// captured word's translation lands in its result box.
TEST_F(OwnService, ThePopupShowsTheServicesTranslationInItsResultBox) {
  ASSERT_TRUE(started_);
  const std::string earlier = ReadSetting(kTranslateServiceValue);
  WriteSetting(kTranslateServiceValue, address_);
  {
    testing_support::StartedGadget started;
    ASSERT_TRUE(started.setUp());
    SendMessageA(started.gadget().Handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Translate), 0);
    TranslateWindow* popup = started.gadget().translate().window();
    ASSERT_NE(popup, nullptr);
    EditBox& result = popup->form().Get<EditBox>("编辑框2");
    const std::pair<const char8_t*, const wchar_t*> cases[] = {{u8"你好", L"hello; hi"}, {u8"dog", L"狗; "}};
    for (const auto& [source, shown] : cases) {
      SCOPED_TRACE(testing::Message() << shown);
      popup->popup().ShowCaptured(testing_support::Utf8(source));
      EXPECT_TRUE(PumpUntil([&] { return result.Text().rfind(shown, 0) == 0; }, 20000));
    }
    popup->popup().WaitForWorkers();
  }
  if (earlier.empty())
    DeleteSetting(kTranslateServiceValue);
  else
    WriteSetting(kTranslateServiceValue, earlier);
}

TEST_F(OwnService, AServiceAlreadyAnsweringIsLeftAlone) {
  ASSERT_TRUE(started_);
  LocalService another(ProgramDirectory());
  EXPECT_FALSE(another.EnsureRunning(address_));
  EXPECT_FALSE(another.EnsureRunning("translate.example:" + std::to_string(FreePort())));
  EXPECT_FALSE(another.running());
}

// Why the service does not answer, told apart for the popup: no program to
// start, or a program that cannot read its dictionary. The folder's name is
// outside GBK, so the program is also found through a wide path.
TEST_F(OwnService, TellsAMissingProgramFromAMissingDictionary) {
  ASSERT_TRUE(started_);
  EXPECT_EQ(service_->Trouble(0), ServiceTrouble::None);

  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"lorvane 한글 " + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring program = folder + L"\\" + kServiceProgram;
  {
    LocalService none(folder);
    EXPECT_FALSE(none.EnsureRunning("127.0.0.1:" + std::to_string(FreePort())));
    EXPECT_EQ(none.Trouble(0), ServiceTrouble::CannotStart);
  }
  ASSERT_TRUE(CopyFileW((ProgramDirectory() + L"\\" + kServiceProgram).c_str(), program.c_str(), FALSE));
  {
    LocalService noDictionary(folder);
    ASSERT_TRUE(noDictionary.EnsureRunning("127.0.0.1:" + std::to_string(FreePort())));
    EXPECT_EQ(noDictionary.Trouble(30000), ServiceTrouble::NoDictionary);
  }
  DeleteFileW(program.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST_F(OwnService, EndsWithItsOwner) {
  ASSERT_TRUE(started_);
  const int port = FreePort();
  {
    LocalService mine(ProgramDirectory());
    ASSERT_TRUE(mine.EnsureRunning("127.0.0.1:" + std::to_string(port)));
    ASSERT_TRUE(PumpUntil([&] { return SomethingAnswersOn(port); }, 60000));
  }
  EXPECT_TRUE(PumpUntil([&] { return !SomethingAnswersOn(port); }, 5000));
}

}  // namespace
}  // namespace lorvane
