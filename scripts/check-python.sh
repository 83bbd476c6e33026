#!/usr/bin/env bash
# Fails when flake8 (pyflakes and pycodestyle, configured in .flake8) finds
# anything in a Python file of ours. Debian's flake8 runs under the system
# Python, so a virtual environment on PATH does not change the verdict.
# Usage: check-python.sh [source root]   (default: the repository)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$here}
/usr/bin/python3 -m flake8 --version >/dev/null 2>&1 || { echo "python: flake8 is not installed (apt package flake8)" >&2; exit 1; }

# Build trees, the release folder and the gates' own fixtures hold no code of ours.
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(
  find "$root" \( -path "$root/build" -o -path "$root/dist" -o -path "$root/.git" -o -path "$root/tests/native/fixtures" \
    -o -name __pycache__ \) -prune -o -type f -name '*.py' -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "python: no Python files under $root" >&2; exit 1; }

# Files named on the command line are checked even where .flake8 excludes
# their folder, so a fixture tree is read with the same settings.
report=$(/usr/bin/python3 -m flake8 --config "$here/.flake8" -- "${files[@]}")
rc=$?
if [ "$rc" -ne 0 ] && [ -z "$report" ]; then echo "python: flake8 failed (exit $rc)" >&2; exit 1; fi
if [ -n "$report" ]; then
  while IFS= read -r line; do echo "python: ${line#"${root%/}"/}" >&2; done <<<"$report"
  findings=$(grep -c . <<<"$report")
  with=$(cut -d: -f1 <<<"$report" | sort -u | grep -c .)
  echo "python: $findings finding$([ "$findings" -eq 1 ] || echo s) in $with of ${#files[@]} files" >&2
  exit 1
fi
echo "python: ${#files[@]} files, no flake8 findings"
