/*
 * Shows that app/main_window.h compiles; the test itself always succeeds.
 */
#include <gtest/gtest.h>
#include "app/main_window.h"
TEST(Placeholder, Builds) { SUCCEED(); }
