#!/usr/bin/env bash
# scripts/check-tidy.sh refuses a tree with a clang-tidy finding, naming the
# check and the place, and refuses a source that no tree's compile commands
# hold instead of passing it over.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fixture=$root/tests/native/fixtures/tidy_finding
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$fixture" -B "$work/build/native" -G Ninja >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: the fixture does not configure"; exit 1; }
# The same source where no compile commands name it.
mkdir -p "$work/unbuilt" && cp "$fixture/moved_from.cpp" "$work/unbuilt/"

status=0
check() {  # title, expected output (a fixed string), source root
  local title=$1 expected=$2 out rc
  out=$("$root/scripts/check-tidy.sh" "$3" "$work/build" 2>&1)
  rc=$?
  if [ "$rc" -eq 0 ]; then
    echo "FAIL: $title: the gate passed"; status=1
  elif ! grep -qF -- "$expected" <<<"$out"; then
    echo "FAIL: $title: no \"$expected\" in:"; echo "$out"; status=1
  else
    echo "ok: $title"
  fi
}
check "a use after a move" "moved_from.cpp:7:24: warning: 'text' used after it was moved [bugprone-use-after-move]" "$fixture"
check "a source in no compile commands" "tidy: moved_from.cpp is in no tree's compile commands" "$work/unbuilt"
exit "$status"
