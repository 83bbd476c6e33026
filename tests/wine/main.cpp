// Test entry: GDI+ runs and the toolkit is set up for the whole test process,
// as in the gadget.
#include <gtest/gtest.h>

#include "toolkit/load_dialog.h"

int main(int argc, char** argv) {
  lorvane::InitLoadDialogModule();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
