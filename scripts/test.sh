#!/usr/bin/env bash
# Installs what is missing, runs the gates (below), builds all three trees,
# then runs every test tier:
#   1. native GoogleTest on the portable logic (ASan/UBSan) and the sound check,
#      then bounded libFuzzer runs on what reads outside input (scripts/fuzz.sh)
#   2. the GoogleTest exe on real Win32 behaviour, under wine64
#   3. end to end: the real gadget under wine64 on a private Xvfb
#   4. the 32-bit release zip under emulated 32-bit Wine (scripts/tier32.sh;
#      skipped, and said so, where no 32-bit code can run)
# Gates, first and fast: every .cpp belongs to a target, clang-format finds no
# drift, shellcheck and flake8 find nothing in the scripts and Python files,
# warnings are errors in all three trees (the build stops at one), clang-tidy
# finds nothing (scripts/check-tidy.sh, on the built trees' compile commands),
# and the native tests of the threaded parts run once more under
# ThreadSanitizer (scripts/tsan.sh). Each gate's refusal of a tree made to
# break it is a test of tier 1 (gates.* and tsan.reports_a_data_race).
# Prints each runner's summary and exits non-zero when anything fails.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD

scripts/deps.sh || exit 1

status=0
summaries=()
summary() {
  echo
  echo "=== Summary ==="
  printf '%s\n' "${summaries[@]}"
  [ "$status" -eq 0 ] && echo "ALL TESTS PASSED" || echo "SOME TESTS FAILED"
}
gate() {  # title, command...
  local title=$1 log
  shift
  log=$(mktemp)
  echo "=== Gate: $title ==="
  "$@" 2>&1 | tee "$log"
  if [ "${PIPESTATUS[0]}" -eq 0 ]; then
    summaries+=("Gate ($title): $(tail -n 1 "$log")")
  else
    status=1
    summaries+=("Gate ($title): FAILED ($(grep -c . "$log") lines above)")
  fi
  rm -f "$log"
}
gate "sources in targets" /usr/bin/python3 scripts/check-sources.py
gate "format" scripts/check-format.sh
gate "shell scripts" scripts/check-shell.sh
gate "Python" scripts/check-python.sh

if ! scripts/build.sh; then
  echo "test: build failed" >&2
  status=1
  summaries+=("Gate (warnings are errors): the build failed (a warning is an error; see above)")
  summary
  exit 1
fi
summaries+=("Gate (warnings are errors): all three trees built with -Werror")
gate "clang-tidy" scripts/check-tidy.sh

# Everything this run starts carries this entry, so what is left at the end can be found.
LORVANE_TEST_RUN="$$-$(date +%s%N)"
export LORVANE_TEST_RUN
run_ctest() {  # title, build dir
  local title=$1 dir=$2 log
  log=$(mktemp)
  echo "=== $title ==="
  ctest --test-dir "$dir" --output-on-failure --timeout 600 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  summaries+=("$title: $(grep -E 'tests passed|tests failed' "$log" | tail -n 1)")
  rm -f "$log"
}

echo "=== Gate: ThreadSanitizer ==="
log=$(mktemp)
scripts/tsan.sh 2>&1 | tee "$log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
summaries+=("Gate (ThreadSanitizer): $(grep -E 'tests passed|tests failed|tsan: ' "$log" | tail -n 1)")
rm -f "$log"

run_ctest "Tier 1 (native)" build/native

echo "=== Tier 1 (fuzzing) ==="
log=$(mktemp)
scripts/fuzz.sh 2>&1 | tee "$log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
line=$(grep '^fuzz: [0-9]* targets' "$log" | tail -n 1 | sed 's/^fuzz: //')
summaries+=("Tier 1 (fuzzing): ${line:-not run (build failed)}")
rm -f "$log"

# shellcheck source=wine-sandbox.sh
source scripts/wine-sandbox.sh
if sandbox_up; then
  trap sandbox_down EXIT
  run_ctest "Tiers 2 and 3 (Wine)" build/win64
  sandbox_down
  trap - EXIT
else
  echo "test: the Wine sandbox did not come up" >&2
  status=1
  summaries+=("Tiers 2 and 3 (Wine): not run")
fi

cd "$root" || exit 1
echo "=== Tier 4 (32-bit release) ==="
log=$(mktemp)
scripts/tier32.sh 2>&1 | tee "$log"
case ${PIPESTATUS[0]} in
  0 | 77) ;;
  *) status=1 ;;
esac
summaries+=("Tier 4 (32-bit release): $(grep '^tier32: ' "$log" | tail -n 1 | sed 's/^tier32: //')")
rm -f "$log"

# Every process the run started (Wine servers and services, Xvfb, programs)
# must have ended with it: a leftover makes the next run flaky.
left=$(env -u LORVANE_TEST_RUN /usr/bin/python3 scripts/leftovers.py --kill --env "LORVANE_TEST_RUN=$LORVANE_TEST_RUN")
if [ -n "$left" ]; then
  echo "test: processes left behind (now ended):" >&2
  printf '  %s\n' "$left" >&2
  status=1
  summaries+=("Leftover processes: $(printf '%s' "$left" | awk '{print $2}' | sort -u | paste -sd ' ')")
else
  summaries+=("Leftover processes: none")
fi

summary
exit "$status"
