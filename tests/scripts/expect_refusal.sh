#!/usr/bin/env bash
# Passes when a gate refuses a fixture: the command exits non-zero and its
# output holds every pattern (extended regular expressions), so the refusal is
# for the faults the fixture was made with and not, say, a missing tool.
# Usage: expect_refusal.sh PATTERN... -- COMMAND [ARG...]
set -uo pipefail
patterns=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do patterns+=("$1"); shift; done
[ $# -gt 1 ] || { echo "usage: expect_refusal.sh PATTERN... -- COMMAND [ARG...]" >&2; exit 2; }
shift
out=$("$@" 2>&1)
rc=$?
printf '%s\n' "$out"
status=0
[ "$rc" -ne 0 ] || { echo "expect_refusal: the command accepted the fixture (exit 0): $*" >&2; status=1; }
for p in "${patterns[@]}"; do
  grep -Eq -- "$p" <<<"$out" || { echo "expect_refusal: no line matches: $p" >&2; status=1; }
done
exit "$status"
