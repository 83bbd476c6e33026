// The keyboard's reports as the gadget's window gets them: keys sent with
// SendInput (injected, from no device, as remapping tools send them) reach
// a hidden window registered for raw input while another window has the
// focus, and the tick names them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "keysound/keyboard_reports.h"
#include "tests/wine/test_support.h"
#include "toolkit/win_handles.h"

namespace lorvane {
namespace {

using testing_support::PumpUntil;

struct Received {
  KeyboardReports* reports = nullptr;
  std::vector<KeyReport> seen;
  std::vector<bool> moreQueued;  // at each report
};
Received* received = nullptr;

LRESULT CALLBACK ReportProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INPUT && received && received->reports) {
    KeyReport report;
    if (received->reports->Record(reinterpret_cast<HRAWINPUT>(lParam), report)) {
      received->seen.push_back(report);
      received->moreQueued.push_back(MoreReportsQueued());
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ReportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReportProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LorvaneReportTest";
    RegisterClassW(&wc);
    window_.reset(
        CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr));
    ASSERT_TRUE(window_);
    // Wine reports keys to nobody while no window has the focus.
    focus_.reset(CreateWindowExW(0, L"STATIC", L"focus", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr,
                                 wc.hInstance, nullptr));
    ASSERT_TRUE(focus_);
    SetForegroundWindow(focus_.get());
    reports_ = std::make_unique<KeyboardReports>(window_.get());
    ASSERT_TRUE(reports_->Registered());
    state_.reports = reports_.get();
    received = &state_;
  }
  void TearDown() override { received = nullptr; }

  struct Key {
    WORD vk;
    DWORD flags;  // KEYEVENTF_EXTENDEDKEY or 0
  };
  // Sends all the keys' downs in one call, then their ups in another, and
  // returns the name a tick gives after the downs.
  std::string Type(std::initializer_list<Key> keys) {
    std::vector<INPUT> downs, ups;
    for (const Key& key : keys) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key.vk;
      input.ki.dwFlags = key.flags;
      downs.push_back(input);
      input.ki.dwFlags |= KEYEVENTF_KEYUP;
      ups.push_back(input);
    }
    const std::size_t before = state_.seen.size();
    SendInput(static_cast<UINT>(downs.size()), downs.data(), sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return state_.seen.size() >= before + downs.size(); }, 2000)) << "no reports";
    std::string name = DetectPressedKey(reports_->keys());
    SendInput(static_cast<UINT>(ups.size()), ups.data(), sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return state_.seen.size() >= before + 2 * downs.size(); }, 2000)) << "no breaks";
    return name;
  }

  UniqueWindow focus_;
  UniqueWindow window_;
  std::unique_ptr<KeyboardReports> reports_;
  Received state_;
};

TEST_F(ReportWindow, AnInjectedKeyIsReportedAndNamed) {
  struct Case {
    const char* what;
    Key key;
    const char* name;
  };
  const Case cases[] = {
      {"A", {'A', 0}, "A"},
      {"keypad Enter", {VK_RETURN, KEYEVENTF_EXTENDEDKEY}, "回车"},
      {"right Ctrl", {VK_RCONTROL, KEYEVENTF_EXTENDEDKEY}, "Ctrl"},
      {"left Shift, which the key states never showed fresh under Wine", {VK_LSHIFT, 0}, "Shift"},
      {"up arrow", {VK_UP, KEYEVENTF_EXTENDEDKEY}, ""},
      {"F1", {VK_F1, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t first = state_.seen.size();
    EXPECT_EQ(Type({c.key}), c.name);
    ASSERT_EQ(state_.seen.size(), first + 2);
    EXPECT_FALSE(state_.seen[first].breakCode);
    EXPECT_TRUE(state_.seen[first + 1].breakCode);
  }
}

TEST_F(ReportWindow, KeysSentTogetherAreQueuedTogetherAndNamedAtOneTick) {
  EXPECT_EQ(Type({{'A', 0}, {VK_RETURN, 0}}), "回车");
  ASSERT_EQ(state_.moreQueued.size(), 4u);
  EXPECT_TRUE(state_.moreQueued[0]) << "the first report did not see the second queued";
  EXPECT_FALSE(state_.moreQueued[1]);
}

}  // namespace
}  // namespace lorvane
