// Fails the test after which the process holds more GDI or USER objects than
// before it, in every run of the tests but the first (--gtest_repeat=2): the
// first fills the system's own caches.
#pragma once

namespace lorvane::testing_support {

// Adds the check to GoogleTest's listeners, so that a test that leaked is
// reported as failed in its own result line.
void InstallGuiObjectCheck();

}  // namespace lorvane::testing_support
