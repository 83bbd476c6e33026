#!/usr/bin/env bash
# scripts/pulse.sh finds a user's own PulseAudio server, named by PULSE_SERVER
# or at its default place under XDG_RUNTIME_DIR, while the environment is
# Chinese as the run command makes it (pactl then prints its field names in
# Chinese), and plays through it instead of starting a private one.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
server_pid=
# shellcheck disable=SC2317  # run by the EXIT trap, which shellcheck 0.9 does not follow past the final exit
cleanup() {
  [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The user's server: its socket where libpulse looks when PULSE_SERVER is unset.
mkdir -p "$work/home" "$work/runtime/pulse" && chmod 700 "$work/runtime"
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=users" \
  -L "module-native-protocol-unix socket=$work/runtime/pulse/native auth-anonymous=1" \
  </dev/null >"$work/server.log" 2>&1 &
server_pid=$!
for ((i = 0; i < 100; i++)); do
  PULSE_SERVER=unix:$work/runtime/pulse/native pactl info >/dev/null 2>&1 && break
  sleep 0.1
done

status=0
check() {  # title, then the environment pulse_up runs in
  local title=$1 out
  shift
  # shellcheck disable=SC2016  # the inner bash expands $0 and $1, given after the script
  out=$(env -u PULSE_SERVER -u PULSE_COOKIE "$@" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 HOME="$work/home" bash -c '
    source "$0/scripts/pulse.sh"
    pulse_up "$1/run" || exit 1
    echo "$PULSE_SERVER"
    [ -z "$_PULSE_PID" ] || echo "a private server was started"
    pulse_down' "$root" "$work" 2>/dev/null)
  if [ "$out" = "unix:$work/runtime/pulse/native" ]; then
    echo "pulse: $title: plays through the user's server"
  else
    echo "pulse: $title: expected unix:$work/runtime/pulse/native, got: ${out:-nothing}" >&2
    status=1
  fi
}
check "PULSE_SERVER set" PULSE_SERVER="unix:$work/runtime/pulse/native"
check "the default socket" XDG_RUNTIME_DIR="$work/runtime"
exit "$status"
