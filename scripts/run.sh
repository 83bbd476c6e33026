#!/usr/bin/env bash
# Installs what is missing, builds, and runs the gadget under Wine.
#
#   scripts/run.sh                 on $DISPLAY when there is one, else on a private Xvfb
#   scripts/run.sh --seconds N     stop after N seconds (default: run until the gadget
#                                  exits through its tray menu, or Ctrl-C)
#
# 划词(Q) starts the translation service beside the gadget's exe
# (build/win64/app/lorvane-translate.exe), which ends with the gadget.
#
# Sound goes to the host's PulseAudio server (PULSE_SERVER, or the user's
# server); without one, to a private server with a null sink that ends with
# this script (scripts/pulse.sh).
#
# On a private Xvfb nobody sees the window, so a screenshot is saved after
# start-up (build/run/screenshot.png). The gadget's prefix lives in build/run,
# apart from any Wine prefix of yours.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=0
[ "${1:-}" = "--seconds" ] && seconds=${2:?}

scripts/deps.sh
scripts/build.sh
exe=$root/build/win64/app/Lorvane.exe
mkdir -p build/run

# shellcheck source=wine-sandbox.sh
source scripts/wine-sandbox.sh
# shellcheck source=pulse.sh
source scripts/pulse.sh
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'

wait_for_exit() {  # pid
  local pid=$1 start=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$seconds" -gt 0 ] && [ $((SECONDS - start)) -ge "$seconds" ]; then return 0; fi
    sleep 0.5
  done
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export WINEPREFIX=$root/build/run/prefix LORVANE_SANDBOX_DIR=$root/build/run
  if [ ! -e "$WINEPREFIX/.lorvane-ready" ]; then
    echo "run: preparing the Wine prefix in $WINEPREFIX" >&2
    sandbox_wineboot >"$root/build/run/wine.log" 2>&1
    cp -- "$LORVANE_SANDBOX_FONT" "$WINEPREFIX/drive_c/windows/Fonts/"
    lines=('[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]')
    for face in 宋体 SimSun 微软雅黑 "Microsoft YaHei"; do lines+=("\"$face\"=\"WenQuanYi Micro Hei\""); done
    _sandbox_write_reg "$root/build/run/fonts.reg" "${lines[@]}" ''
    _sandbox_import_reg "$root/build/run/fonts.reg"
    _sandbox_unlink_user_folders
    touch "$WINEPREFIX/.lorvane-ready"
  fi
  echo "run: Lorvane on $DISPLAY (exit it from its tray menu: 退出(X))"
  set +e
  pulse_up "$root/build/run"
  trap 'pulse_down' EXIT
  "$LORVANE_WINE" "$exe" </dev/null &
  wait_for_exit $!
  "$LORVANE_WINESERVER" -k 2>/dev/null
else
  # The sandbox functions expect a shell without errexit.
  set +e
  # Before the sandbox points HOME and XDG_RUNTIME_DIR into its run dir.
  pulse_up "$root/build/run"
  sandbox_up || { pulse_down; exit 1; }
  trap 'sandbox_down; pulse_down' EXIT
  "$LORVANE_WINE" "$exe" </dev/null >/dev/null 2>&1 &
  gadget=$!
  # The pointer rests on the gadget, left of where the tray menu opens:
  # auto-hide keeps the gadget in view while the pointer is on it.
  on_gadget=(1700 1000)
  xdotool mousemove "${on_gadget[@]}"
  # Its main window carries this mark; the probe of the e2e tests waits for it.
  "$LORVANE_WINE" "$root/build/win64/tests/e2e/probe/lvprobe.exe" wait-window \
    --prop 6C1F7E2A-93B4-4D0E-A5C8-2F7B19D4E630 --value 1282372214 --visible --timeout 60000 >/dev/null 2>&1 ||
    echo "run: the gadget's window did not show within a minute" >&2
  sleep 1
  # A few keys lift the spectrum, and the tray menu shows its sound submenu.
  # The pointer goes to the tray icon and straight back onto the gadget, or
  # auto-hide would tuck the gadget behind the edge before the shot.
  xdotool type --delay 120 "lorvane"
  xdotool mousemove 1910 1070 click 3 mousemove "${on_gadget[@]}"
  sleep 0.6
  xdotool key --delay 150 Down Down Down Down Right
  sleep 0.6
  shot=$root/build/run/screenshot.png
  import -display "$DISPLAY" -window root "PNG24:$shot"
  convert "$shot" -crop 470x345+1450+735 +repage "$root/build/run/gadget.png"
  xdotool key Escape Escape
  echo "run: Lorvane runs on a private Xvfb ($DISPLAY); screenshot saved to $shot (gadget close-up: build/run/gadget.png)"
  [ "$seconds" -gt 0 ] || echo "run: press Ctrl-C to stop"
  wait_for_exit "$gadget"
fi
