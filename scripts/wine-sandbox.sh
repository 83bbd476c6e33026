#!/usr/bin/env bash
# Wine test sandbox: a private Xvfb display and a private Wine prefix for the
# end-to-end tests.
#
#   source scripts/wine-sandbox.sh; sandbox_up; ...; sandbox_down      (one shell)
#   eval "$(scripts/wine-sandbox.sh up)"; ...; scripts/wine-sandbox.sh down (exports on stdout)
#   scripts/wine-sandbox.sh env [RUN_DIR]                            (print the exports again)
#   scripts/wine-sandbox.sh desktop          (restart the virtual desktop after a wineserver -k, in the sandbox env)
#
# Knobs (environment):
#   LORVANE_SANDBOX_DIR           run dir to create (absent or empty); default: mktemp -d /tmp/lorvane-sandbox.XXXX
#   LORVANE_SANDBOX_PREFIX_CACHE  folder holding a ready prefix; copied instead of booting, filled when empty
#   LORVANE_KEEP_SANDBOX=1        sandbox_down keeps the run dir (prefix, logs, screenshots)
#   LORVANE_SANDBOX_WOW64=1       a prefix that also runs 32-bit exes (see sandbox_wineboot); slow to boot
#
# Run dir layout: prefix/ (WINEPREFIX), home/ (HOME), tmp/ (scratch for tests),
# sandbox.env (exports + Xvfb pid, read by sandbox_down from any shell),
# desktop.pid, *.log.
# Nothing under the caller's real home is read or written: HOME and the XDG
# folders point into the run dir before Wine first runs.

LORVANE_WINE=${LORVANE_WINE:-/usr/lib/wine/wine64}
LORVANE_WINESERVER=${LORVANE_WINESERVER:-/usr/lib/wine/wineserver}
LORVANE_SANDBOX_FONT=${LORVANE_SANDBOX_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}

# Variables sandbox_up exports; sandbox_down restores their earlier values in the
# shell that sourced this file.
_SANDBOX_VARS=(DISPLAY WINEPREFIX HOME WINEDEBUG LANG LC_ALL WINEDLLOVERRIDES WINEARCH
             XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
             LORVANE_SANDBOX_DIR LORVANE_WINE LORVANE_WINESERVER LORVANE_SANDBOX_WOW64 QEMU_RESERVED_VA)
_SANDBOX_SCRIPTS=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
_SANDBOX_MARKER=.lorvane-sandbox
_SANDBOX_CACHE_READY=.lorvane-prefix-ready

_sandbox_log() { printf 'sandbox: %s\n' "$*" >&2; }

_sandbox_now_ms() { date +%s%3N; }

# Running, not a zombie: orphans may stay unreaped here, and kill -0 succeeds on them.
_sandbox_alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [[ -n $state && $state != Z* ]]
}

_sandbox_save_env() {
    local v
    for v in "${_SANDBOX_VARS[@]}"; do
        if [[ -v $v ]]; then
            eval "_SANDBOX_SAVED_$v=\${$v}"
        else
            unset "_SANDBOX_SAVED_$v"
            eval "_SANDBOX_UNSET_$v=1"
        fi
    done
    _SANDBOX_SAVED=1
}

_sandbox_restore_env() {
    [[ ${_SANDBOX_SAVED:-} == 1 ]] || return 0
    local v s u
    for v in "${_SANDBOX_VARS[@]}"; do
        s=_SANDBOX_SAVED_$v u=_SANDBOX_UNSET_$v
        if [[ -v $u ]]; then
            unset "$v"
        elif [[ -v $s ]]; then
            export "$v=${!s}"
        fi
        unset "$s" "$u"
    done
    unset _SANDBOX_SAVED
}

# The environment every Wine run of this sandbox sees, as export lines.
_sandbox_write_env() {
    local run=$1 display=$2 xpid=$3 v
    {
        for v in "${_SANDBOX_VARS[@]}"; do
            [[ -v $v ]] && printf 'export %s=%q\n' "$v" "${!v}"
        done
        printf 'LORVANE_XVFB_PID=%q\n' "$xpid"
        printf 'LORVANE_XVFB_DISPLAY=%q\n' "$display"
    } >"$run/sandbox.env"
}

_sandbox_export() {
    local run=$1 display=$2
    export DISPLAY=":$display"
    export WINEPREFIX="$run/prefix"
    export HOME="$run/home"
    export WINEDEBUG=-all
    export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
    export WINEARCH=win64
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$run/xdg-runtime"
    export LORVANE_SANDBOX_DIR="$run" LORVANE_WINE LORVANE_WINESERVER
    if [[ ${LORVANE_SANDBOX_WOW64:-} == 1 ]]; then
        # qemu-i386 must leave the 32-bit loader its whole address space, or
        # Wine cannot map the shared user data.
        export LORVANE_SANDBOX_WOW64 QEMU_RESERVED_VA=${QEMU_RESERVED_VA:-0xffff0000}
    fi
}

# Starts Xvfb on a display it picks itself; prints "DISPLAY_NUMBER PID".
_sandbox_start_xvfb() {
    local run=$1 number="" pid i
    : >"$run/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
        3>"$run/display" </dev/null >"$run/xvfb.log" 2>&1 &
    pid=$!
    disown "$pid" 2>/dev/null
    for ((i = 0; i < 200; i++)); do
        read -r number <"$run/display" 2>/dev/null
        [[ $number =~ ^[0-9]+$ ]] && break
        _sandbox_alive "$pid" || break
        sleep 0.05
    done
    if ! [[ $number =~ ^[0-9]+$ ]]; then
        kill "$pid" 2>/dev/null
        _sandbox_log "Xvfb did not start (see $run/xvfb.log)"
        return 1
    fi
    echo "$number $pid"
}

# A .reg file in UTF-16LE with BOM, the form regedit reads non-ASCII names from.
_sandbox_write_reg() {
    local file=$1
    shift
    { printf '\xff\xfe'; printf '%s\r\n' "Windows Registry Editor Version 5.00" "" "$@" |
        iconv -f UTF-8 -t UTF-16LE; } >"$file"
}

_sandbox_import_reg() {
    local file=$1
    "$LORVANE_WINE" regedit /S "Z:${file//\//\\}" </dev/null >>"$LORVANE_SANDBOX_DIR/wine.log" 2>&1
}

# Wine links Desktop, Documents, ... to $HOME: make them real folders so no
# test can reach outside the prefix through them.
_sandbox_unlink_user_folders() {
    local link
    while IFS= read -r -d '' link; do
        rm -f -- "$link" && mkdir -p -- "$link" || return 1
    done < <(find "$WINEPREFIX/drive_c/users" -type l -print0)
}

_sandbox_configure_prefix() {
    local run=$1 face
    local font_name=${LORVANE_SANDBOX_FONT##*/}
    cp -- "$LORVANE_SANDBOX_FONT" "$WINEPREFIX/drive_c/windows/Fonts/$font_name" || return 1

    local -a desktop=(
        '[HKEY_CURRENT_USER\Software\Wine\Explorer]'
        '"Desktop"="Default"'
        ''
        '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]'
        '"Default"="1920x1080"'
        ''
    )
    # Chinese faces the program asks for, and the dialog faces Wine falls back
    # to, all become the one CJK font of this machine. Wine's replacement key
    # makes each face a real family (GDI enumerates it, GDI+ finds it by name);
    # a FontSubstitutes entry for the same face would hide that family again,
    # so any such entry is removed.
    local -a replacements=('[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]')
    local -a substitutes=('[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]')
    for face in 宋体 SimSun 新宋体 NSimSun 微软雅黑 "Microsoft YaHei" "MS Shell Dlg" "MS Shell Dlg 2" Tahoma; do
        replacements+=("\"$face\"=\"WenQuanYi Micro Hei\"")
        substitutes+=("\"$face\"=-")
    done
    _sandbox_write_reg "$run/sandbox.reg" "${desktop[@]}" "${replacements[@]}" '' "${substitutes[@]}" '' || return 1
    _sandbox_import_reg "$run/sandbox.reg" || { _sandbox_log "regedit failed"; return 1; }
    _sandbox_unlink_user_folders
}

# sandbox_wineboot: creates or updates $WINEPREFIX (output to stdout/stderr).
# With wine32 installed, wineboot in a 64-bit prefix also sets up the 32-bit
# side (syswow64, the 32-bit registrations). Where 32-bit code runs only under
# emulation (qemu-user through binfmt_misc) that takes minutes, so only a sandbox
# for 32-bit exes asks for it (LORVANE_SANDBOX_WOW64=1; iexplore's registration,
# useless with mshtml disabled, is skipped there). Any other boot gives the
# emulator a CPU model it does not know: the 32-bit helpers fail at once and
# the prefix is the one a machine without wine32 makes.
sandbox_wineboot() {
    if [[ ${LORVANE_SANDBOX_WOW64:-} == 1 ]]; then
        WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}iexplore.exe=d" "$LORVANE_WINE" wineboot -i </dev/null
    else
        QEMU_CPU=no-32-bit-side "$LORVANE_WINE" wineboot -i </dev/null
    fi
}

_sandbox_boot_prefix() {
    local run=$1
    mkdir -p "$WINEPREFIX"
    sandbox_wineboot >>"$run/wine.log" 2>&1 || { _sandbox_log "wineboot failed (see $run/wine.log)"; return 1; }
    _sandbox_configure_prefix "$run" || return 1
    # The registry reaches disk when the server ends.
    "$LORVANE_WINESERVER" -k >/dev/null 2>&1
    "$LORVANE_WINESERVER" -w >/dev/null 2>&1
    return 0
}

# Copies a ready prefix from the cache, or boots one and fills the cache.
# The cache folder is locked meanwhile so parallel sandboxes boot it only once.
_sandbox_provide_prefix() {
    local run=$1 cache=${LORVANE_SANDBOX_PREFIX_CACHE:-} lock status=0
    if [[ -z $cache ]]; then
        _sandbox_boot_prefix "$run"
        return
    fi
    mkdir -p -- "$cache" || return 1
    exec {lock}<"$cache"
    flock -w 600 "$lock" || { exec {lock}<&-; _sandbox_log "cannot lock $cache"; return 1; }
    # The ready marker names the kind of prefix (with or without the 32-bit side).
    local kind=win64 cached=""
    [[ ${LORVANE_SANDBOX_WOW64:-} == 1 ]] && kind=wow64
    [[ -e $cache/$_SANDBOX_CACHE_READY ]] && cached=$(cat -- "$cache/$_SANDBOX_CACHE_READY") && cached=${cached:-win64}
    if [[ $cached == "$kind" ]]; then
        mkdir -p "$WINEPREFIX" && cp -a -- "$cache/." "$WINEPREFIX/" && rm -f -- "$WINEPREFIX/$_SANDBOX_CACHE_READY" || status=1
        _sandbox_unlink_user_folders || status=1
        [[ $status == 0 ]] && _sandbox_log "prefix copied from $cache"
    elif [[ -n $cached ]]; then
        _sandbox_log "$cache holds a $cached prefix, not $kind: booting one without the cache"
        _sandbox_boot_prefix "$run" || status=1
    else
        _sandbox_boot_prefix "$run" || status=1
        if [[ $status == 0 ]]; then
            find "$cache" -mindepth 1 -delete &&
                cp -a -- "$WINEPREFIX/." "$cache/" &&
                printf '%s\n' "$kind" >"$cache/$_SANDBOX_CACHE_READY" || status=1
            [[ $status == 0 ]] && _sandbox_log "prefix stored in $cache"
        fi
    fi
    exec {lock}<&-
    return $status
}

sandbox_up() {
    local started run display xpid
    started=$(_sandbox_now_ms)
    if [[ -n ${LORVANE_SANDBOX_DIR:-} && -e $LORVANE_SANDBOX_DIR/sandbox.env ]]; then
        _sandbox_log "a sandbox is already up in $LORVANE_SANDBOX_DIR (sandbox_down first)"
        return 1
    fi
    if [[ -n ${LORVANE_SANDBOX_DIR:-} ]]; then
        run=$LORVANE_SANDBOX_DIR
        mkdir -p -- "$run" || return 1
        if [[ -n $(ls -A -- "$run") ]]; then
            _sandbox_log "$run is not empty"
            return 1
        fi
    else
        run=$(mktemp -d /tmp/lorvane-sandbox.XXXX) || return 1
    fi
    run=$(cd -- "$run" && pwd -P)
    touch "$run/$_SANDBOX_MARKER"
    mkdir -p "$run/home" "$run/tmp" "$run/xdg-runtime" && chmod 700 "$run/xdg-runtime"

    read -r display xpid < <(_sandbox_start_xvfb "$run") || true
    if [[ -z ${xpid:-} ]]; then
        [[ -n ${LORVANE_SANDBOX_DIR:-} ]] || rm -rf -- "$run"
        return 1
    fi
    _sandbox_save_env
    _sandbox_export "$run" "$display"
    _sandbox_write_env "$run" "$display" "$xpid"

    if ! _sandbox_provide_prefix "$run"; then
        sandbox_down "$run"
        return 1
    fi

    # A persistent server with no pipe attached: a server inheriting a test's
    # stderr pipe keeps every later run waiting.
    "$LORVANE_WINESERVER" -p </dev/null >/dev/null 2>&1
    sandbox_desktop || { sandbox_down "$run"; return 1; }
    _sandbox_log "up in $(($(_sandbox_now_ms) - started)) ms: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
}

# sandbox_desktop: starts the virtual desktop (explorer) of the sandbox's prefix
# unless it runs, and waits until it shows. Started from a Wine program, the
# desktop would inherit that program's stdio and hold a captured test's pipe
# open for a second after the program ends; started here it has /dev/null, and
# it stays up between tests (screenshots of a closed desktop are black). Also
# the warm-up run: the first program of a server starts Wine's services.
sandbox_desktop() {
    local run=${LORVANE_SANDBOX_DIR:-} pid i
    [[ -n $run && -e $run/sandbox.env ]] || { _sandbox_log "no sandbox is up"; return 1; }
    pid=$(cat "$run/desktop.pid" 2>/dev/null)
    if [[ -n $pid ]] && _sandbox_alive "$pid" && _sandbox_desktop_shown; then
        return 0
    fi
    # A desktop just killed (wineserver -k) may linger on the X server for a moment.
    for ((i = 0; i < 40; i++)); do
        _sandbox_desktop_shown || break
        sleep 0.05
    done
    # A loaded machine can take well over 10 s to bring a fresh wineserver's
    # desktop up. An explorer that ends before its desktop shows, or has not
    # shown it after 35 s (seen now and then right after a wineserver -k, the
    # new server still starting), is started again, three starts at most; its
    # output goes to desktop.log.
    local starts=0 since=$SECONDS
    while true; do
        _sandbox_desktop_shown && return 0
        if ((starts == 0)) || ! _sandbox_alive "$pid" || ((SECONDS - since >= 35)); then
            ((starts < 3)) || break
            if ((starts > 0)); then
                _sandbox_log "the desktop did not show after $((SECONDS - since)) s; explorer started again"
                kill "$pid" 2>/dev/null
            fi
            "$LORVANE_WINE" explorer.exe /desktop=Default,1920x1080 </dev/null >>"$run/desktop.log" 2>&1 &
            pid=$!
            disown "$pid" 2>/dev/null
            echo "$pid" >"$run/desktop.pid"
            starts=$((starts + 1))
            since=$SECONDS
        fi
        sleep 0.05
    done
    _sandbox_log "the virtual desktop did not show"
    return 1
}

_sandbox_desktop_shown() {
    xwininfo -root -children -display "$DISPLAY" 2>/dev/null | grep -q '"Default - Wine desktop"'
}

# sandbox_down [RUN_DIR]: ends the prefix's Wine processes and our Xvfb, removes the run dir.
sandbox_down() {
    local run=${1:-${LORVANE_SANDBOX_DIR:-}}
    if [[ -z $run || ! -e $run/sandbox.env ]]; then
        _sandbox_log "no sandbox to take down${run:+ in $run}"
        return 1
    fi
    local prefix xpid
    # shellcheck source=/dev/null
    prefix=$(. "$run/sandbox.env" >/dev/null 2>&1; printf '%s' "$WINEPREFIX")
    # shellcheck source=/dev/null
    xpid=$(. "$run/sandbox.env" >/dev/null 2>&1; printf '%s' "$LORVANE_XVFB_PID")

    if [[ -d $prefix ]]; then
        WINEPREFIX=$prefix "$LORVANE_WINESERVER" -k </dev/null >/dev/null 2>&1
        WINEPREFIX=$prefix "$LORVANE_WINESERVER" -w </dev/null >/dev/null 2>&1
    fi
    # A Wine program starting while the server went down brings up a server
    # (and its services) of its own: end whatever still runs in this prefix.
    [[ -n $prefix ]] && /usr/bin/python3 "$_SANDBOX_SCRIPTS/leftovers.py" --kill --env "WINEPREFIX=$prefix" >/dev/null
    # Only our own Xvfb, by pid, and only while that pid still is an Xvfb.
    if [[ $xpid =~ ^[0-9]+$ && $(cat "/proc/$xpid/comm" 2>/dev/null) == Xvfb ]]; then
        kill -TERM "$xpid" 2>/dev/null
        local i
        for ((i = 0; i < 100; i++)); do
            _sandbox_alive "$xpid" || break
            sleep 0.05
        done
        _sandbox_alive "$xpid" && kill -KILL "$xpid" 2>/dev/null
    fi

    if [[ ${LORVANE_KEEP_SANDBOX:-} == 1 ]]; then
        rm -f -- "$run/sandbox.env"
        _sandbox_log "down; kept $run"
    elif [[ -e $run/$_SANDBOX_MARKER ]]; then
        rm -rf -- "$run"
        _sandbox_log "down; removed $run"
    fi
    if [[ ${LORVANE_SANDBOX_DIR:-} == "$run" ]]; then
        _sandbox_restore_env
        [[ ${LORVANE_SANDBOX_DIR:-} == "$run" ]] && unset LORVANE_SANDBOX_DIR
    fi
    return 0
}

# sandbox_env [RUN_DIR]: the export lines of a running sandbox.
sandbox_env() {
    local run=${1:-${LORVANE_SANDBOX_DIR:-}}
    if [[ -z $run || ! -e $run/sandbox.env ]]; then
        _sandbox_log "no sandbox is up${run:+ in $run}"
        return 1
    fi
    grep '^export ' "$run/sandbox.env"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    case ${1:-} in
    up) sandbox_up >&2 && sandbox_env ;;
    down) sandbox_down "${2:-}" ;;
    env) sandbox_env "${2:-}" ;;
    desktop) sandbox_desktop ;;
    *)
        echo "usage: $0 up|down [RUN_DIR]|env [RUN_DIR]|desktop" >&2
        exit 2
        ;;
    esac
fi
