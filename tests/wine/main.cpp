// Test entry: GDI+ runs for the whole test process, as it does in the gadget.
#include <gtest/gtest.h>

#include "toolkit/gdiplus_session.h"

int main(int argc, char** argv) {
  lorvane::StartGdiplus();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
