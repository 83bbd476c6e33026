#!/usr/bin/env bash
# Sound for Wine programs: the host's PulseAudio server when it has one,
# otherwise a private one (Debian's pulseaudio with a null sink "s" and an
# anonymous unix socket, as tests/harness/audio.py starts for the tests).
#
#   source scripts/pulse.sh; pulse_up RUN_DIR; ...; pulse_down   (one shell)
#
# pulse_up exports PULSE_SERVER (and PULSE_COOKIE for a host server), so the
# server stays reachable after HOME or XDG_RUNTIME_DIR change, as they do on
# the sandbox. Run it before those change. The private server's sink can be
# recorded with `parec --device=s.monitor`; pulse_down ends it by its pid.

_PULSE_PID=

_pulse_log() { printf 'pulse: %s\n' "$*" >&2; }

# The address of the server this environment reaches, or nothing. Asking
# must not start a server (libpulse's autospawn for a user without one), and
# pactl is read in the C locale: under zh_CN it names the field 服务器字串.
_pulse_host_server() {
    local run=$1 address
    printf 'autospawn = no\n' >"$run/pulse-client.conf"
    address=$(LC_ALL=C PULSE_CLIENTCONFIG=$run/pulse-client.conf pactl info 2>/dev/null | sed -n 's/^Server String: //p')
    [[ -n $address ]] || return 1
    [[ $address == /* ]] && address=unix:$address
    printf '%s\n' "$address"
}

pulse_up() {
    local run=$1 address i
    mkdir -p "$run" || return 1
    if address=$(_pulse_host_server "$run"); then
        export PULSE_SERVER=$address
        local cookie=${PULSE_COOKIE:-${XDG_CONFIG_HOME:-$HOME/.config}/pulse/cookie}
        [[ -r $cookie ]] && export PULSE_COOKIE=$cookie
        _pulse_log "playing through $PULSE_SERVER"
        return 0
    fi
    local dir=$run/pulse
    mkdir -p "$dir/home" "$dir/runtime" && chmod 700 "$dir/runtime" || return 1
    rm -f "$dir/native"
    HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/home/.config \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=s" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        </dev/null >"$dir/pulseaudio.log" 2>&1 &
    _PULSE_PID=$!
    export PULSE_SERVER=unix:$dir/native
    for ((i = 0; i < 100; i++)); do
        pactl info >/dev/null 2>&1 && { _pulse_log "private server on $PULSE_SERVER (null sink s)"; return 0; }
        kill -0 "$_PULSE_PID" 2>/dev/null || break
        sleep 0.1
    done
    _pulse_log "pulseaudio did not come up (see $dir/pulseaudio.log); no sound"
    pulse_down
    unset PULSE_SERVER
    return 1
}

# Ends the private server, if pulse_up started one.
pulse_down() {
    [[ -n $_PULSE_PID ]] || return 0
    kill -TERM "$_PULSE_PID" 2>/dev/null
    wait "$_PULSE_PID" 2>/dev/null
    _PULSE_PID=
}
