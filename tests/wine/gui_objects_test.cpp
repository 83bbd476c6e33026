// The counts the leak check compares: each kind of object it must see, made
// and let go again.
#include "tests/wine/gui_objects.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "toolkit/win_handles.h"

namespace lorvane::testing_support {
namespace {

TEST(GuiObjects, EachKindIsCountedWhileItLivesAndNoLonger) {
  static BYTE mask[32 * 4] = {};
  struct Row {
    const char* name;
    bool gdi;  // GDI objects, else USER ones
    long objects;
    std::function<std::shared_ptr<void>()> make;
  };
  const Row rows[] = {
      {"brush", true, 1, [] { return std::make_shared<UniqueBrush>(CreateSolidBrush(RGB(1, 2, 3))); }},
      {"memory DC", true, 1, [] { return std::make_shared<UniqueMemoryDc>(CreateCompatibleDC(nullptr)); }},
      {"menu", false, 1, [] { return std::make_shared<UniqueMenu>(CreatePopupMenu()); }},
      {"icon", false, 1, [] { return std::make_shared<UniqueIcon>(CreateIcon(nullptr, 32, 32, 1, 1, mask, mask)); }},
      {"window with a child", false, 2,
       [] {
         auto window = std::make_shared<UniqueWindow>(
             CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
         // Destroyed with its parent.
         CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, window->get(), nullptr, nullptr, nullptr);
         return window;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto of = [&row](const GuiObjects& objects) { return row.gdi ? objects.gdi : objects.user; };
    const long before = of(CountGuiObjects());
    std::shared_ptr<void> object = row.make();
    // A thread's first window may bring objects of the thread's own along.
    EXPECT_GE(of(CountGuiObjects()), before + row.objects);
    object.reset();
    EXPECT_EQ(of(CountGuiObjects()), before);
  }
}

// Run only by the check's own refusal test (wine.gui_object_check_refuses_a_leak):
// it leaks a brush on purpose, and the check must fail it.
TEST(GuiObjects, DISABLED_LeaksABrush) { CreateSolidBrush(RGB(4, 5, 6)); }

}  // namespace
}  // namespace lorvane::testing_support
