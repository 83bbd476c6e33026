#!/usr/bin/env bash
# Builds the native tests of the parts that run threads (the hand-off to the
# user-interface thread, the capture worker, the snow runner, the service's
# HTTP side) under ThreadSanitizer in build/tsan, and only those, then runs
# them with ctest; a race report fails the run. The tree also holds a fixture
# with a race, which the sanitizer must report.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVANE_TSAN=ON >"$log" 2>&1 &&
  cmake --build build/tsan -j "$(nproc)" \
    --target lorvane_threaded_tests lorvane_threaded_service_tests lorvane_data_race_fixture >>"$log" 2>&1; }; then
  cat "$log" >&2
  echo "tsan: build failed" >&2
  exit 1
fi
TSAN_OPTIONS=${TSAN_OPTIONS:-second_deadlock_stack=1} ctest --test-dir build/tsan --output-on-failure --timeout 300
