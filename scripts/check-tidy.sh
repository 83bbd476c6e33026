#!/usr/bin/env bash
# Fails when clang-tidy, with the checks in .clang-tidy, finds anything in a C++
# source of ours or in one of our headers it includes. Each source is checked
# with the flags it is built with: the portable ones from the native tree's
# compile commands, the Win32 ones from the win64 tree's (clang is told the
# mingw target and given mingw's posix libstdc++), the fuzz targets from
# build/fuzz's (configured here; scripts/fuzz.sh builds it). A source in none of
# them fails the gate, so none goes unchecked. Needs the trees configured
# (scripts/build.sh); runs one clang-tidy per core.
# Usage: check-tidy.sh [source root [build root]]   (default: the repository, <root>/build)
# Last line: tidy: N sources (native A, win64 B, fuzz C), F findings
set -uo pipefail
root=$(cd "${1:-"$(dirname "$0")/.."}" && pwd)
builds=${2:-$root/build}
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -f "$root/fuzz/CMakeLists.txt" ]; then
  cmake -S "$root/fuzz" -B "$builds/fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$work/fuzz-configure.log" 2>&1 || { cat "$work/fuzz-configure.log" >&2; echo "tidy: could not configure $builds/fuzz" >&2; exit 1; }
fi

# Each source goes to the first tree that builds it: a portable source is
# checked once, natively.
declare -A tree_of
for tree in native win64 fuzz; do
  db=$builds/$tree/compile_commands.json
  [ -f "$db" ] || continue
  while IFS= read -r f; do
    [ -n "${tree_of[$f]:-}" ] || tree_of[$f]=$tree
  done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db")
done

# clang knows mingw's headers but not which thread model's libstdc++ to take:
# give it the same C++ headers the posix compiler of the win64 tree uses.
mingw_args=()
if [ -f "$builds/win64/compile_commands.json" ]; then
  cxx=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p' "$builds/win64/compile_commands.json" | head -n 1)
  mingw_args=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++)
  while IFS= read -r dir; do
    case $dir in
      */c++ | */c++/*) mingw_args+=("--extra-arg=-isystem$dir") ;;
      */x86_64-w64-mingw32/include) mingw_args+=("--extra-arg=--sysroot=$(realpath "$dir/..")") ;;
    esac
  done < <("$cxx" -xc++ -E -v /dev/null 2>&1 >/dev/null | sed -n '/^#include <...>/,/^End of search/s/^ //p')
fi

# Every .cpp of ours, but the gates' fixtures (small trees each gate must refuse).
sources=()
while IFS= read -r -d '' f; do sources+=("$f"); done < <(
  find "$root" \( -path "$root/build" -o -path "$root/dist" -o -path "$root/.git" -o -path "$root/tests/native/fixtures" \) -prune \
    -o -type f -name '*.cpp' -print0 | sort -z)

declare -A counts=([native]=0 [win64]=0 [fuzz]=0)
unbuilt=0
: >"$work/sized"
for f in "${sources[@]}"; do
  tree=${tree_of[$f]:-}
  if [ -z "$tree" ]; then
    echo "tidy: ${f#"$root"/} is in no tree's compile commands (configure the trees with scripts/build.sh)" >&2
    unbuilt=$((unbuilt + 1))
    continue
  fi
  counts[$tree]=$((counts[$tree] + 1))
  # What a source costs is mostly what it includes: GoogleTest and windows.h
  # cost the most, then its own length.
  weight=$(stat -c %s "$f")
  grep -q '<gtest/gtest.h>' "$f" && weight=$((weight + 200000))
  [ "$tree" = win64 ] && weight=$((weight + 100000))
  printf '%s\t%s\t%s\n' "$weight" "$tree" "$f" >>"$work/sized"
done
# The costliest first, so no core is left alone with a long one at the end.
sort -rn "$work/sized" 2>/dev/null | cut -f2- | tr '\n' '\0' >"$work/jobs"

export builds work
export mingw_args_text=${mingw_args[*]:-}
check_one() {  # "tree<TAB>source"
  local tree=${1%%$'\t'*} f=${1#*$'\t'} log extra=()
  log=$work/$(printf '%s' "$f" | md5sum | cut -c1-16)
  [ "$tree" = win64 ] && read -r -a extra <<<"$mingw_args_text"
  # clang encodes literals only as UTF-8; which encoding they get does not matter here.
  clang-tidy --quiet -p "$builds/$tree" --extra-arg=-fexec-charset=UTF-8 "${extra[@]}" "$f" >"$log.out" 2>&1
  echo "$? $f" >"$log.rc"
}
export -f check_one
# shellcheck disable=SC2016  # the inner bash expands $1
xargs -0 -r -P "$(nproc)" -I{} bash -c 'check_one "$1"' _ {} <"$work/jobs"

# A finding in a header shows once per source that includes it: report it once,
# with paths from the root.
cat "$work"/*.out 2>/dev/null | awk -v root="$root/" -v counted="$work/count" '
  /^[^ ].*:[0-9]+:[0-9]+: (warning|error): .*\]$/ { fresh = !($0 in seen); seen[$0] = 1; if (fresh) n++ }
  /^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$/ { next }
  fresh { while ((i = index($0, root)) > 0) $0 = substr($0, 1, i - 1) substr($0, i + length(root)); print }
  END { print n + 0 > counted }'
findings=$(cat "$work/count")

# clang-tidy failing without a finding (a crash, a source it cannot read) fails too.
failed=0
for rc in "$work"/*.rc; do
  [ -e "$rc" ] || continue
  read -r code f <"$rc"
  out=${rc%.rc}.out
  if [ "$code" -ne 0 ] && ! grep -qE ': (warning|error): .*\]$' "$out"; then
    echo "tidy: clang-tidy failed on ${f#"$root"/} (exit $code):" >&2
    cat "$out" >&2
    failed=$((failed + 1))
  fi
done

total=$((counts[native] + counts[win64] + counts[fuzz]))
notes=
[ "$unbuilt" -eq 0 ] || notes+=", $unbuilt in no compile commands"
[ "$failed" -eq 0 ] || notes+=", $failed clang-tidy failures"
echo "tidy: $total sources (native ${counts[native]}, win64 ${counts[win64]}, fuzz ${counts[fuzz]}), $findings findings$notes"
[ "$findings" -eq 0 ] && [ "$unbuilt" -eq 0 ] && [ "$failed" -eq 0 ]
