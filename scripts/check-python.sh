#!/usr/bin/env bash
# Fails when flake8 (pyflakes and pycodestyle, configured in .flake8) finds
# anything in a Python file of ours. Debian's flake8 runs under the system
# Python, so a virtual environment on PATH does not change the verdict.
# Usage: check-python.sh [source root]   (default: the repository)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lint-report.sh
source "$here/scripts/lint-report.sh"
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
lint_report python flake8 "$root" "$rc" "$report" "${#files[@]}" files || exit 1
echo "python: ${#files[@]} files, no flake8 findings"
