# shellcheck shell=bash
# Sourced by the lint gates (check-shell.sh, check-python.sh): prints a
# checker's findings with paths from the root and the one-line summary the
# test command reads, and fails when there is anything to print.
#   lint_report TAG CHECKER ROOT EXIT_CODE REPORT TOTAL NOUN
lint_report() {
  local tag=$1 checker=$2 root=$3 rc=$4 report=$5 total=$6 noun=$7 line findings with
  if [ "$rc" -ne 0 ] && [ -z "$report" ]; then
    echo "$tag: $checker failed (exit $rc)" >&2
    return 1
  fi
  [ -z "$report" ] && return 0
  while IFS= read -r line; do echo "$tag: ${line#"${root%/}"/}" >&2; done <<<"$report"
  findings=$(grep -c . <<<"$report")
  with=$(cut -d: -f1 <<<"$report" | sort -u | grep -c .)
  echo "$tag: $findings finding$([ "$findings" -eq 1 ] || echo s) in $with of $total $noun" >&2
  return 1
}
