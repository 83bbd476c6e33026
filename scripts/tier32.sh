#!/usr/bin/env bash
# Tier 4: the shipped 32-bit release (dist/Lorvane-<version>-win32.zip) under
# the 32-bit Wine, its i386 code emulated by qemu-i386 through binfmt_misc.
#
#   scripts/tier32.sh            after scripts/build.sh (scripts/test.sh calls it)
#
# Registers the emulator for i386 ELF when it is not (needs root), brings up a
# sandbox of its own whose 64-bit prefix also runs 32-bit exes, unpacks the zip
# into C:\Lorvane there, and runs tests/e2e32 with the 64-bit probe of
# build/win64 looking at the 32-bit gadget on the same Wine server. Ends every
# process it started (wineserver -k for the prefix, Xvfb by pid).
#
# The last line is the summary: "tier32: N passed, N failed ..." or
# "tier32: skipped: <reason>" (exit 77) when 32-bit code cannot run here.
# Knobs: LORVANE_KEEP_SANDBOX=1 keeps the sandbox dir; LORVANE_TIER32_START_TIMEOUT
# (seconds, default 720) bounds the wait for the first window.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
started=$SECONDS

WINE32=/usr/lib/wine/wine
QEMU_I386=/usr/bin/qemu-i386-static
BINFMT=/proc/sys/fs/binfmt_misc
export QEMU_RESERVED_VA=${QEMU_RESERVED_VA:-0xffff0000}

skip() { echo "tier32: skipped: $*"; exit 77; }
fail() { echo "tier32: 0 passed, 1 failed ($*)"; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi; }

runs_32bit() { "$WINE32" --version 2>/dev/null | grep -q '^wine-'; }

# i386 ELF through qemu-i386-static, the "F" flag opening the interpreter at
# registration so it works in every mount namespace.
register_qemu_i386() {
  [ -e "$BINFMT/register" ] || as_root mount -t binfmt_misc binfmt_misc "$BINFMT" 2>/dev/null ||
    skip "binfmt_misc is not mounted and cannot be mounted here"
  if [ -e "$BINFMT/qemu-i386" ]; then
    head -n 1 "$BINFMT/qemu-i386" | grep -qx enabled || echo 1 | as_root tee "$BINFMT/qemu-i386" >/dev/null 2>&1
  else
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$QEMU_I386"':F' |
      as_root tee "$BINFMT/register" >/dev/null 2>&1 || skip "cannot register qemu-i386 with binfmt_misc"
  fi
}

[ -x "$WINE32" ] || skip "no 32-bit Wine ($WINE32; package wine32:i386)"
if ! runs_32bit; then
  [ -x "$QEMU_I386" ] || skip "this kernel runs no 32-bit code and $QEMU_I386 is missing (package qemu-user-static)"
  register_qemu_i386
  runs_32bit || skip "the 32-bit Wine loader does not run, even with qemu-i386 registered"
fi

version=$(sed -n 's/^project(Lorvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$root/dist/Lorvane-$version-win32.zip
[ -f "$zip" ] || fail "no $zip: run scripts/build.sh"
[ -f build/win64/tests/e2e/probe/lvprobe.exe ] || fail "no probe in build/win64: run scripts/build.sh"

# shellcheck source=wine-sandbox.sh
source scripts/wine-sandbox.sh
export LORVANE_SANDBOX_WOW64=1
echo "tier32: preparing a prefix that runs 32-bit exes (minutes under emulation)" >&2
sandbox_up || fail "the 32-bit sandbox did not come up"
trap sandbox_down EXIT
echo "tier32: sandbox up after $((SECONDS - started)) s" >&2

(cd "$WINEPREFIX/drive_c" && unzip -q -o "$zip") || fail "cannot unpack $zip"
release=$WINEPREFIX/drive_c/Lorvane
[ -f "$release/Lorvane.exe" ] || fail "the zip holds no Lorvane/Lorvane.exe"

log=$(mktemp)
(cd "$root" &&
  LORVANE_BUILD_DIR=$root/build/win64 LORVANE_RELEASE_DIR=$release PYTHONDONTWRITEBYTECODE=1 \
    timeout -k 30 1500 python3 -m tests.e2e32.test_release32) 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && [ -d "$LORVANE_SANDBOX_DIR/logs" ]; then
  for f in "$LORVANE_SANDBOX_DIR"/logs/*.log; do
    [ -s "$f" ] && { echo "--- $f (last lines)"; tail -n 20 "$f"; }
  done
fi
sandbox_down
trap - EXIT

summary=$(grep '^tier32: [0-9]' "$log" | tail -n 1)
shown=$(sed -n 's/^release32: window shown \([0-9]*\) s after start$/\1/p' "$log" | tail -n 1)
rm -f "$log"
[ -n "$summary" ] || summary="tier32: 0 passed, 1 failed (the test module ended with $status)"
echo "$summary in $((SECONDS - started)) s${shown:+; the gadget showed its window $shown s after its start}"
[ "$status" -eq 0 ]
