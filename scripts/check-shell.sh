#!/usr/bin/env bash
# Fails when shellcheck finds anything in a shell script of ours: every *.sh and
# every file whose first line starts sh or bash (.ci/run has no extension).
# Sourced files are followed from the folder of the script that sources them.
# A warning that is wrong for a line is silenced on that line, with the reason.
# Usage: check-shell.sh [source root]   (default: the repository)
set -uo pipefail
root=${1:-"$(dirname "$0")/.."}
# shellcheck source=lint-report.sh
source "$(dirname "$0")/lint-report.sh"
command -v shellcheck >/dev/null || { echo "shell: shellcheck is not installed" >&2; exit 1; }

# Build trees, the release folder and the gates' own fixtures hold no scripts of ours.
candidates=()
while IFS= read -r -d '' f; do candidates+=("$f"); done < <(
  find "$root" \( -path "$root/build" -o -path "$root/dist" -o -path "$root/.git" -o -path "$root/tests/native/fixtures" \) -prune \
    -o -type f -print0 | sort -z)
scripts=()
for f in "${candidates[@]}"; do
  if [[ $f == *.sh ]]; then
    scripts+=("$f")
  else
    first=
    read -r first <"$f" 2>/dev/null || [ -n "$first" ] || continue
    [[ $first =~ ^'#!'.*[/\ ](ba|da|k)?sh([[:space:]]|$) ]] && scripts+=("$f")
  fi
done
[ ${#scripts[@]} -gt 0 ] || { echo "shell: no shell scripts under $root" >&2; exit 1; }

report=$(shellcheck --external-sources --source-path=SCRIPTDIR --format=gcc "${scripts[@]}")
rc=$?
lint_report shell shellcheck "$root" "$rc" "$report" "${#scripts[@]}" scripts || exit 1
echo "shell: ${#scripts[@]} scripts, no shellcheck findings"
