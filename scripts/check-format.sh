#!/usr/bin/env bash
# Fails when clang-format (the house style in .clang-format) would change any
# C++ file of ours: the tree stays formatted, so a diff shows only real changes.
# Usage: check-format.sh [source root]   (default: the repository)
set -uo pipefail
root=${1:-"$(dirname "$0")/.."}
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 1; }

files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(
  find "$root" \( -path "$root/build" -o -path "$root/dist" -o -path "$root/.git" -o -path "$root/tests/native/fixtures" \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

# One clang-format for all files; it names each drifted file in its complaints.
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1 >/dev/null)
rc=$?
drifted=()
while IFS= read -r f; do [ -n "$f" ] && drifted+=("${f#"$root"/}"); done < <(
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
for f in "${drifted[@]}"; do echo "format: $f differs from clang-format's output (run clang-format -i on it)" >&2; done
if [ "$rc" -ne 0 ] && [ ${#drifted[@]} -eq 0 ]; then echo "format: clang-format failed: $report" >&2; exit 1; fi
[ ${#drifted[@]} -eq 0 ] || exit 1
echo "format: ${#files[@]} files as clang-format writes them"
