#include "tests/wine/gui_object_check.h"

#include <gtest/gtest.h>

#include "tests/wine/gui_objects.h"
#include "tests/wine/test_support.h"

namespace lorvane::testing_support {
namespace {

constexpr DWORD kSettleMs = 300;

class GuiObjectCheck final : public testing::EmptyTestEventListener {
 public:
  // The system fills caches of its own at a kind of object's first use (fonts
  // and brushes of a first message box, a first tooltip, a first minimized
  // window), so the first run of the tests (--gtest_repeat=2) only fills them
  // and the runs after it are judged.
  void OnTestIterationStart(const testing::UnitTest&, int iteration) override { judged_ = iteration > 0; }

  void OnTestStart(const testing::TestInfo&) override {
    if (judged_) before_ = CountGuiObjects();
  }

  void OnTestEnd(const testing::TestInfo&) override {
    if (!judged_) return;
    GuiObjects after = CountGuiObjects();
    // What the test closed by a posted message, or a thread that is still
    // ending, goes once the messages are dispatched.
    PumpUntil(
        [&] {
          after = CountGuiObjects();
          return after.gdi <= before_.gdi && after.user <= before_.user;
        },
        kSettleMs);
    if (after.gdi > before_.gdi)
      ADD_FAILURE() << "the test leaked " << after.gdi - before_.gdi << " GDI object(s): " << before_.gdi
                    << " before it, " << after.gdi << " after";
    if (after.user > before_.user)
      ADD_FAILURE() << "the test leaked " << after.user - before_.user << " USER object(s): " << before_.user
                    << " before it, " << after.user << " after";
  }

 private:
  bool judged_ = false;
  GuiObjects before_;
};

}  // namespace

void InstallGuiObjectCheck() {
  // Listeners hear of a test's end in the reverse of their order: appended
  // after the result printer, the check fails a test before its line is printed.
  testing::UnitTest::GetInstance()->listeners().Append(new GuiObjectCheck);
}

}  // namespace lorvane::testing_support
