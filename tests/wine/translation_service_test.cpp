// The whole road of one translation: the gadget starts its own service from
// the folder beside it, and its real Translator asks it, as the popup does.
// Winsock 2 before windows.h, which gtest brings in.
#include <winsock2.h>

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/menu_design.h"
#include "app/settings.h"
#include "app/translate_window.h"
#include "tests/wine/test_support.h"
#include "toolkit/program_dir.h"
#include "translate/http_client.h"
#include "translate/own_service.h"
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
  EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << WSAGetLastError();
  int length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  closesocket(s);
  WSACleanup();
  return ntohs(address.sin_port);
}

using testing_support::PumpUntil;

// The ids of this process's running service programs.
std::vector<DWORD> OurServicePrograms() {
  std::vector<DWORD> ids;
  const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
    if (entry.th32ParentProcessID == GetCurrentProcessId() && _wcsicmp(entry.szExeFile, kServiceProgram) == 0)
      ids.push_back(entry.th32ProcessID);
  return ids;
}

constexpr int kFirstStartMs = 60000;  // the first start of a Wine process may be slow

// The gadget's own service, started by its starter on a port of its own and
// shared by the tests: reading the dictionary takes a moment.
class OwnServiceRuns : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    starter_ = std::make_shared<OwnService>(ProgramDirectory());
    starter_->Start("");
    // The starter's own wait is bounded by kServiceStartWaitMs; a slow first
    // start of Wine is given more by asking again.
    for (int attempt = 0; attempt < 3 && !endpoint_; ++attempt) {
      if (attempt > 0) starter_->Start("");
      endpoint_ = starter_->EndpointFor("");
    }
  }
  // The endpoint goes with its service, so a later run of the suite (--gtest_repeat) asks its own.
  static void TearDownTestSuite() {
    starter_.reset();
    endpoint_.reset();
  }

  // What the result box would show for this source text.
  std::wstring Translate(std::u8string_view source, int direction = -1) {
    return TranslateBy(starter_, source, direction);
  }
  static std::wstring TranslateBy(const std::shared_ptr<OwnService>& starter, std::u8string_view source,
                                  int direction = -1) {
    UiTasks tasks;
    std::wstring shown;
    bool done = false;
    Translator translator(
        tasks, starter, [] { return std::string(); }, [&](const std::wstring& text) { shown = text, done = true; });
    if (direction >= 0) translator.OnDirectionChosen(direction);
    translator.Translate(testing_support::Utf8(source));
    PumpUntil([&] { return done; }, 20000);
    translator.WaitForRuns();
    return shown;
  }

  static int PortOf(const ServiceEndpoint& endpoint) {
    return std::stoi(endpoint.address.substr(endpoint.address.rfind(':') + 1));
  }

  static inline std::shared_ptr<OwnService> starter_;
  static inline std::optional<ServiceEndpoint> endpoint_;
};

TEST_F(OwnServiceRuns, ChineseWordShowsItsEnglish) {
  ASSERT_TRUE(endpoint_);
  EXPECT_EQ(Translate(u8"你好"), L"hello; hi");
  EXPECT_EQ(Translate(u8"我爱你"), L"I love you");
}

TEST_F(OwnServiceRuns, EnglishWordShowsItsChinese) {
  ASSERT_TRUE(endpoint_);
  EXPECT_EQ(Translate(u8"dog").rfind(L"狗; ", 0), 0u);
  EXPECT_EQ(Translate(u8"cats", 2).rfind(L"猫; ", 0), 0u);  // 英译中 chosen
}

TEST_F(OwnServiceRuns, SeveralEnglishSentencesShowOneParagraphEach) {
  ASSERT_TRUE(endpoint_);
  EXPECT_EQ(Translate(u8"I love books. Dogs run!"), L"我爱书。\r\n\r\n狗跑！\r\n\r\n");
}

// On a port of 127.0.0.1 it took itself, with a key of 32 hex digits that
// WinINet's request must carry: without it the service refuses.
TEST_F(OwnServiceRuns, AnswersOnlyRequestsCarryingItsKey) {
  ASSERT_TRUE(endpoint_);
  EXPECT_EQ(endpoint_->address.rfind("127.0.0.1:", 0), 0u) << endpoint_->address;
  EXPECT_NE(PortOf(*endpoint_), 8555);
  EXPECT_EQ(endpoint_->key.size(), 32u);
  EXPECT_EQ(endpoint_->key.find_first_not_of("0123456789abcdef"), std::string::npos) << endpoint_->key;
  const std::string url = "http://" + endpoint_->address + "/transcontent";
  struct Case {
    std::string headers;
    std::string replyStart;
  };
  const Case cases[] = {{"", "error: "},
                        {std::string(kServiceKeyHeader) + ": " + std::string(32, '0') + "\r\n", "error: "},
                        {std::string(kServiceKeyHeader) + ": " + endpoint_->key + "\r\n", "{"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headers);
    std::string method = "POST", headers = c.headers;
    const std::string reply = SendHttpRequest(url, method, nullptr, headers, "query=dog");
    EXPECT_EQ(reply.rfind(c.replyStart, 0), 0u) << reply;
  }
}

// The popup "划词(Q)" opens with nothing stored in "fy": the gadget starts a
// service of its own and the captured word's translation lands in the
// popup's result box.
TEST_F(OwnServiceRuns, ThePopupShowsTheServicesTranslationInItsResultBox) {
  ASSERT_TRUE(endpoint_);
  const std::string earlier = ReadSetting(kTranslateServiceValue);
  DeleteSetting(kTranslateServiceValue);
  {
    testing_support::StartedGadget started;
    ASSERT_TRUE(started.setUp());
    SendMessageA(started.handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Translate), 0);
    TranslateWindow* popup = started.parts().translate.window();
    ASSERT_NE(popup, nullptr);
    EditBox& result = popup->form().Get<EditBox>("编辑框2");
    const std::pair<const char8_t*, const wchar_t*> cases[] = {{u8"你好", L"hello; hi"}, {u8"dog", L"狗; "}};
    for (const auto& [source, shown] : cases) {
      SCOPED_TRACE(testing::Message() << shown);
      popup->popup().ShowCaptured(testing_support::Utf8(source));
      // Captured by name: clang before 16 cannot capture a structured binding.
      EXPECT_TRUE(PumpUntil([&, shown = shown] { return result.Text().rfind(shown, 0) == 0; }, 20000));
    }
    popup->popup().WaitForWorkers();
  }
  if (!earlier.empty()) WriteSetting(kTranslateServiceValue, earlier);
}

// A configured service is used as the user wrote it, with no key: one that
// answers already, or one on another host, is left alone. A configured port
// of this machine where nothing answers gets our own service, with a key.
TEST_F(OwnServiceRuns, AConfiguredServiceIsUsedAsWrittenAndStartedOnlyWhereNothingAnswers) {
  ASSERT_TRUE(endpoint_);
  const std::string elsewhere = "translate.example:" + std::to_string(FreePort());
  OwnService another(ProgramDirectory());
  for (const std::string& address : {endpoint_->address, elsewhere}) {
    SCOPED_TRACE(address);
    another.Start(address);
    const auto endpoint = another.EndpointFor(address);
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->address, address);
    EXPECT_EQ(endpoint->key, "");
  }
  EXPECT_EQ(another.Trouble(0), ServiceTrouble::None);

  const int port = FreePort();
  const std::string vacant = "localhost:" + std::to_string(port);
  OwnService onItsPort(ProgramDirectory());
  onItsPort.Start(vacant);
  const auto endpoint = onItsPort.EndpointFor(vacant);
  ASSERT_TRUE(endpoint);
  EXPECT_EQ(endpoint->address, vacant);
  EXPECT_EQ(endpoint->key.size(), 32u);
  EXPECT_NE(endpoint->key, endpoint_->key);
  EXPECT_TRUE(SomethingAnswersOn(port));
  EXPECT_FALSE(onItsPort.EndpointFor("")) << "started for the configured address, not as our default";
}

// Why the service does not answer, told apart for the popup: no program to
// start, or a program that cannot read its dictionary. The folder's name is
// outside GBK, so the program is also found through a wide path.
TEST_F(OwnServiceRuns, TellsAMissingProgramFromAMissingDictionary) {
  ASSERT_TRUE(endpoint_);
  EXPECT_EQ(starter_->Trouble(0), ServiceTrouble::None);

  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"lorvane 한글 " + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring program = folder + L"\\" + kServiceProgram;
  {
    OwnServiceProcess none(folder);
    EXPECT_FALSE(none.Start(0));
    EXPECT_EQ(none.Trouble(0), ServiceTrouble::CannotStart) << "a folder of ordinary depth is not too deep";
  }
  ASSERT_TRUE(CopyFileW((ProgramDirectory() + L"\\" + kServiceProgram).c_str(), program.c_str(), FALSE));
  {
    OwnServiceProcess noDictionary(folder);
    EXPECT_FALSE(noDictionary.Start(0, 30000));
    EXPECT_EQ(noDictionary.Trouble(30000), ServiceTrouble::NoDictionary);
  }
  DeleteFileW(program.c_str());
  RemoveDirectoryW(folder.c_str());
}

// A folder deeper than MAX_PATH: the service starts through the folder's
// short form or its own \\?\ form and reads its dictionary there, or,
// where neither starts it, the popup learns why. Wine 8 starts no program
// from such a folder by any form (ERROR_INVALID_NAME, or not found for the
// short form), so under Wine this is the second half.
TEST_F(OwnServiceRuns, StartsFromAFolderDeeperThanMaxPathOrSaysItIsTooDeep) {
  ASSERT_TRUE(endpoint_);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"lorvane-deep-" + std::to_wstring(GetCurrentProcessId());
  std::vector<std::wstring> made;
  const auto make = [&](const std::wstring& path) {
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr));
    made.push_back(path);
  };
  make(folder);
  while (folder.size() <= MAX_PATH) {
    folder += L"\\" + std::wstring(60, L'd') + std::to_wstring(made.size());
    make(folder);
  }
  const auto inDeep = [&](const std::wstring& file) {
    std::wstring path = L"\\\\?\\" + folder;
    path += L"\\";
    path += file;
    return path;
  };
  const std::wstring files[] = {kServiceProgram, L"cedict_index.txt"};
  for (const std::wstring& file : files) {
    std::wstring from = ProgramDirectory();
    from += L"\\";
    from += file;
    ASSERT_TRUE(CopyFileW(from.c_str(), inDeep(file).c_str(), FALSE));
  }
  {
    OwnServiceProcess deep(folder);
    if (const auto endpoint = deep.Start(0, 30000))
      EXPECT_TRUE(SomethingAnswersOn(PortOf(*endpoint)));
    else
      EXPECT_EQ(deep.Trouble(0), ServiceTrouble::FolderTooDeep);
  }
  for (const std::wstring& file : files) DeleteFileW(inDeep(file).c_str());
  for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW((L"\\\\?\\" + *it).c_str());
}

// Killed after it answered, as a crash ends it: the next translation starts
// it again, on a new port with a new key, and is answered.
TEST_F(OwnServiceRuns, AKilledServiceIsStartedAgainByTheNextTranslation) {
  ASSERT_TRUE(endpoint_);
  const std::vector<DWORD> before = OurServicePrograms();
  const auto mine = std::make_shared<OwnService>(ProgramDirectory());
  mine->Start("");
  const auto first = mine->EndpointFor("");
  ASSERT_TRUE(first);
  std::vector<DWORD> started = OurServicePrograms();
  std::erase_if(started, [&](DWORD id) { return std::find(before.begin(), before.end(), id) != before.end(); });
  ASSERT_EQ(started.size(), 1u);
  {
    const UniqueKernelHandle service(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, started[0]));
    ASSERT_TRUE(service);
    ASSERT_TRUE(TerminateProcess(service.get(), 9));
    ASSERT_EQ(WaitForSingleObject(service.get(), 10000), WAIT_OBJECT_0);
  }
  EXPECT_EQ(TranslateBy(mine, u8"你好"), L"hello; hi");
  const auto again = mine->EndpointFor("");
  ASSERT_TRUE(again);
  EXPECT_NE(again->key, first->key);
  EXPECT_TRUE(SomethingAnswersOn(PortOf(*again)));
}

TEST_F(OwnServiceRuns, EndsWithItsOwner) {
  ASSERT_TRUE(endpoint_);
  int port = 0;
  {
    OwnServiceProcess mine(ProgramDirectory());
    const auto endpoint = mine.Start(0, kFirstStartMs);
    ASSERT_TRUE(endpoint);
    port = PortOf(*endpoint);
    ASSERT_TRUE(SomethingAnswersOn(port));
  }
  EXPECT_TRUE(PumpUntil([&] { return !SomethingAnswersOn(port); }, 5000));
}

}  // namespace
}  // namespace lorvane
