// Test entry: GDI+ runs and the toolkit is set up for the whole test process,
// as in the gadget; a test that leaves GDI or USER objects behind fails.
#include <gtest/gtest.h>

#include "tests/wine/gui_object_check.h"
#include "toolkit/load_dialog.h"

int main(int argc, char** argv) {
  lorvane::InitLoadDialogModule();
  testing::InitGoogleTest(&argc, argv);
  lorvane::testing_support::InstallGuiObjectCheck();
  return RUN_ALL_TESTS();
}
