"""Harness of the end-to-end tests: runs exes under the Wine sandbox and looks at them.

Standard library only; run by /usr/bin/python3 from the repository's root
(`from tests.harness import sandbox as sb`), as are the tests and sandboxes
that use it.

The sandbox is the one of scripts/wine-sandbox.sh: its exports (DISPLAY, WINEPREFIX,
HOME, ..., LORVANE_SANDBOX_DIR) come from the environment. Without
LORVANE_SANDBOX_DIR the harness brings a private sandbox up itself on first use and
takes it down when the process ends. Every Wine run goes through here, and none
runs unless HOME and WINEPREFIX lie inside the sandbox's run dir.

Build outputs: LORVANE_E2E_BIN (the e2e build folder; default
$LORVANE_BUILD_DIR/tests/e2e) holds probe/lvprobe.exe, probe/refpoller.exe
and fixtures/*.exe; the gadget is $LORVANE_BUILD_DIR/app/Lorvane.exe.

API (all paths are Linux paths unless a name says "win"):
  ensure_sandbox(), sandbox_dir(), scratch_dir(name), win_path(path)
  probe_exe(), refpoller_exe(), fixture_exe(stem), lorvane_exe(), sound_dir()
  wine(exe, *args, timeout=60) -> CompletedProcess (text)     start(exe, *args, env=None) -> Popen
  process_exit_code(popen, timeout) -> int | None             stop_all()
  probe(*args) -> parsed JSON (ProbeError on failure), and thin wrappers:
    find_windows, wait_window, window_info, children, child_by_id, key, keys,
    move, click, drag, post, send, drop, foreground, screen
  reg_set(key, name, value), reg_get(key, name) -> str | None, reg_delete(key, name=None) -> bool
  FileOpenWatcher(root): .wait_for(path_suffix, timeout, since=0.0), .events_since(t), .close()
  screenshot(path=None) -> Path, Png(path), pixel(png_path, x, y)
  poll(condition, timeout), wait_until(condition, timeout, message)
"""

import atexit
import ctypes
import itertools
import json
import os
import re
import select
import signal
import shlex
import struct
import subprocess
import sys
import threading
import time
import zlib
from pathlib import Path

REPO_DIR = Path(__file__).resolve().parents[2]
BENCH_SH = REPO_DIR / "scripts" / "wine-sandbox.sh"

GADGET_KEY = r"HKCU\Software\music"  # the gadget's settings: values dz, kj, pp

WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
WM_LBUTTONDOWN = 0x0201
WM_LBUTTONUP = 0x0202
BM_CLICK = 0x00F5

VK = {
    "BACK": 0x08, "TAB": 0x09, "RETURN": 0x0D, "ESCAPE": 0x1B, "SPACE": 0x20,
    "LEFT": 0x25, "UP": 0x26, "RIGHT": 0x27, "DOWN": 0x28, "DELETE": 0x2E,
    "LSHIFT": 0xA0, "LCONTROL": 0xA2, "LMENU": 0xA4,
    **{chr(c): c for c in range(ord("0"), ord("9") + 1)},
    **{chr(c): c for c in range(ord("A"), ord("Z") + 1)},
    **{f"F{n}": 0x6F + n for n in range(1, 13)},
}


class SandboxError(RuntimeError):
    """The sandbox is missing or unsafe to use."""


class ProbeError(RuntimeError):
    def __init__(self, args, returncode, stderr):
        super().__init__(f"lvprobe {' '.join(map(str, args))} failed ({returncode}): {stderr.strip()}")
        self.returncode = returncode
        self.stderr = stderr


# ---- the sandbox ------------------------------------------------------------------

_owned_sandbox = None  # run dir of a sandbox this process brought up itself


def _inside(path, folder):
    try:
        Path(path).resolve().relative_to(Path(folder).resolve())
        return True
    except ValueError:
        return False


def _parse_exports(text):
    env = {}
    for line in text.splitlines():
        if line.startswith("export "):
            name, _, value = shlex.split(line[len("export "):])[0].partition("=")
            env[name] = value
    return env


def _take_own_sandbox_down():
    global _owned_sandbox
    if _owned_sandbox:
        subprocess.run(["bash", str(BENCH_SH), "down", _owned_sandbox], stdin=subprocess.DEVNULL, timeout=120)
        _owned_sandbox = None


def _exit_on_sigterm(signum, frame):
    raise SystemExit(128 + signum)  # so the atexit clean-up runs when ctest times the test out


def ensure_sandbox():
    """Checks the sandbox in the environment, or brings a private one up."""
    global _owned_sandbox
    run = os.environ.get("LORVANE_SANDBOX_DIR")
    if not run or not Path(run, "sandbox.env").exists():
        done = subprocess.run(["bash", str(BENCH_SH), "up"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              text=True, timeout=900)
        if done.returncode != 0:
            raise SandboxError("scripts/wine-sandbox.sh up failed")
        os.environ.update(_parse_exports(done.stdout))
        run = _owned_sandbox = os.environ["LORVANE_SANDBOX_DIR"]
        atexit.register(_take_own_sandbox_down)
        if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
            signal.signal(signal.SIGTERM, _exit_on_sigterm)
    for name in ("HOME", "WINEPREFIX"):
        if not _inside(os.environ.get(name, "/"), run):
            raise SandboxError(f"{name} is not inside the sandbox dir {run}; refusing to run Wine")
    if not os.environ.get("DISPLAY"):
        raise SandboxError("DISPLAY is not set")
    return Path(run)


def sandbox_dir():
    return ensure_sandbox()


def scratch_dir(name):
    """A fresh-or-existing folder for a test's files inside the sandbox dir."""
    path = sandbox_dir() / "tmp" / name
    path.mkdir(parents=True, exist_ok=True)
    return path


def win_path(path):
    """The Windows form of a Linux path, through drive Z:."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def _wine_loader():
    return os.environ.get("LORVANE_WINE", "/usr/lib/wine/wine64")


def _wineserver():
    return os.environ.get("LORVANE_WINESERVER", "/usr/lib/wine/wineserver")


# ---- build outputs ------------------------------------------------------------------

def _build_dir():
    value = os.environ.get("LORVANE_BUILD_DIR")
    if not value:
        raise SandboxError("LORVANE_BUILD_DIR is not set (ctest sets it)")
    return Path(value)


def _e2e_bin():
    value = os.environ.get("LORVANE_E2E_BIN")
    return Path(value) if value else _build_dir() / "tests" / "e2e"


def probe_exe():
    return _e2e_bin() / "probe" / "lvprobe.exe"


def refpoller_exe():
    return _e2e_bin() / "probe" / "refpoller.exe"


def fixture_exe(stem):
    return _e2e_bin() / "fixtures" / f"{stem}.exe"


def lorvane_exe():
    return _build_dir() / "app" / "Lorvane.exe"


def sound_dir():
    return _build_dir() / "app" / "sound"


# ---- running exes -------------------------------------------------------------------

_started = []  # Popen objects to reap after stop_all
_log_numbers = itertools.count(1)
_desktop_up = False


def _ensure_desktop():
    """Starts the virtual desktop from scripts/wine-sandbox.sh unless it runs.

    Started from a test's exe instead, the desktop would inherit that exe's
    pipes and keep a captured run waiting; and with it up between tests,
    screenshots are never black.
    """
    global _desktop_up
    if not _desktop_up:
        done = subprocess.run(["bash", str(BENCH_SH), "desktop"], stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, timeout=150)
        if done.returncode != 0:
            raise SandboxError("the virtual desktop did not start")
        _desktop_up = True


def _ready():
    ensure_sandbox()
    _ensure_desktop()


def wine(exe, *args, timeout=60):
    """Runs an exe to its end; returns the CompletedProcess with text output.

    Exes run in a scratch folder of the sandbox, never in the source tree.
    """
    _ready()
    return subprocess.run([_wine_loader(), str(exe), *map(str, args)], stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=timeout, encoding="utf-8", errors="replace",
                          cwd=scratch_dir("cwd"))


def start(exe, *args, env=None):
    """Starts an exe in the background; its output goes to a log file in the sandbox dir.

    `env` adds variables to this process's environment. The program itself
    gets them (a program run by the loader keeps the loader's environment,
    also on the Unix side, where Wine's PulseAudio driver reads PULSE_SERVER);
    the persistent server and the desktop, started before, do not.
    """
    _ready()
    logs = sandbox_dir() / "logs"
    logs.mkdir(exist_ok=True)
    log_path = logs / f"{Path(str(exe)).stem}-{next(_log_numbers)}.log"
    with open(log_path, "wb") as log:
        process = subprocess.Popen([_wine_loader(), str(exe), *map(str, args)], stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, cwd=scratch_dir("cwd"),
                                   env={**os.environ, **env} if env else None)
    process.log_path = log_path
    _started.append(process)
    return process


def process_exit_code(process, timeout):
    """The exit code once the process ends, or None if it still runs after `timeout` seconds."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        return None


def stop_all():
    """Ends every Wine process of the prefix, then restarts the persistent server and the desktop."""
    ensure_sandbox()
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run([_wineserver(), "-k"], timeout=60, **quiet)
    subprocess.run([_wineserver(), "-w"], timeout=60, **quiet)
    while _started:
        process = _started.pop()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    subprocess.run([_wineserver(), "-p"], timeout=60, **quiet)  # detaches itself
    global _desktop_up
    _desktop_up = False
    _ensure_desktop()


# ---- the probe ----------------------------------------------------------------------

def probe(*args, timeout=60):
    """Runs lvprobe with these arguments and returns its parsed JSON output.

    Every failure of lvprobe's own says "lvprobe: <reason>" on stderr. A run
    that ends with nothing on either stream never got to its command (seen
    now and then in loaded CI runs, the Wine start failing); it is run again,
    twice at most."""
    for _ in range(3):
        done = wine(probe_exe(), *args, timeout=timeout)
        if done.returncode == 0 or done.stdout.strip() or done.stderr.strip():
            break
        print(f"lvprobe {args[0]}: ended {done.returncode} with no output; run again", file=sys.stderr)
    if done.returncode != 0 or not done.stdout.strip():
        raise ProbeError(args, done.returncode, done.stderr)
    return json.loads(done.stdout)


def _find_args(prop, value, cls, title, visible):
    args = ["--prop", prop] if prop else ["--class", cls]
    if value is not None:
        args += ["--value", value]
    if title is not None:
        args += ["--title", title]
    return args + (["--visible"] if visible else [])


def run_watch(exe, *args, timeout=20.0):
    """Runs an exe through lvprobe, which counts what it made again and again
    until it ends: {"ended", "exit_code", "elapsed_ms", "windows" and "threads" (the most
    seen at once), "samples"}."""
    return probe("run-watch", win_path(exe), *args, "--timeout", int(timeout * 1000), timeout=timeout + 30)


def find_windows(prop=None, value=None, cls=None, title=None, visible=False):
    return probe("find", *_find_args(prop, value, cls, title, visible))


def wait_window(prop=None, value=None, cls=None, title=None, visible=False, timeout=10.0):
    args = _find_args(prop, value, cls, title, visible)
    return probe("wait-window", *args, "--timeout", int(timeout * 1000), timeout=timeout + 30)["hwnd"]


def window_info(hwnd):
    return probe("info", hwnd)


def children(hwnd):
    return probe("children", hwnd)


def child_by_id(hwnd, control_id):
    hits = [c for c in children(hwnd) if c["id"] == control_id]
    if len(hits) != 1:
        raise LookupError(f"{len(hits)} children of {hwnd} have id {control_id}")
    return hits[0]


def _vk_arg(vk):
    """Integer codes go as hex: the probe reads a lone digit as that digit's key."""
    vk = VK.get(vk, vk)
    return f"{vk:#04x}" if isinstance(vk, int) else str(vk)


def key(vk, hold_ms=100):
    """Presses one key; returns {"vk", "down_us", "up_us"} (Unix epoch microseconds)."""
    return probe("key", _vk_arg(vk), "--hold", hold_ms)


def keys(vks, hold_ms=100, gap_ms=100, every_ms=None):
    """Presses the keys one after another, gap_ms apart; with every_ms, one
    starts every every_ms, each still held hold_ms (so they overlap)."""
    spacing = ("--every", every_ms) if every_ms else ("--gap", gap_ms)
    return probe("keys", ",".join(_vk_arg(v) for v in vks), "--hold", hold_ms, *spacing)


def move(x, y):
    return probe("move", x, y)["cursor"]


def click(x, y, button="left", double=False):
    return probe("click", x, y, "--button", button, *(["--double"] if double else []))["cursor"]


def drag(x1, y1, x2, y2, button="left", steps=10, step_ms=15):
    return probe("drag", x1, y1, x2, y2, "--button", button, "--steps", steps, "--step-ms", step_ms)["cursor"]


def post(hwnd, msg, wparam=0, lparam=0):
    probe("post", hwnd, msg, wparam, lparam)


def send(hwnd, msg, wparam=0, lparam=0, timeout_ms=5000):
    return probe("send", hwnd, msg, wparam, lparam, "--timeout", timeout_ms)["result"]


def drop(hwnd, x, y, *linux_paths):
    """Drops files on a window at client point (x, y), as Explorer would."""
    probe("drop", hwnd, x, y, *(win_path(p) for p in linux_paths))


def foreground():
    return probe("foreground")


def screen():
    return probe("screen")


# ---- registry (HKCU text values, through reg.exe) ---------------------------------------

def _reg_key(key):
    return key if key.upper().startswith(("HKCU\\", "HKEY_CURRENT_USER\\")) else "HKCU\\" + key


def reg_set(key, name, value):
    code, out = _reg("add", _reg_key(key), "/v", name, "/t", "REG_SZ", "/d", value, "/f")
    if code != 0:
        raise SandboxError(f"reg add {key} {name} failed: {out}")


def _reg(*args):
    """reg.exe writes to a pipe in the console code page, GBK here."""
    _ready()
    done = subprocess.run([_wine_loader(), "reg.exe", *args], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=60, cwd=scratch_dir("cwd"))
    return done.returncode, done.stdout.decode("gbk", errors="replace")


def reg_get(key, name):
    """The text of a value, or None when the key or the value is absent."""
    code, out = _reg("query", _reg_key(key), "/v", name)
    if code != 0:
        return None
    for line in out.splitlines():
        match = re.match(r"^ {4}(.*?) {4}(REG_\w+) {4}(.*)$", line.rstrip("\r")) or \
            re.match(r"^ {4}(.*?) {4}(REG_\w+)\s*$", line.rstrip("\r"))
        if match and match.group(1) == name:
            return match.group(3) if match.lastindex == 3 else ""
    return None


def reg_delete(key, name=None):
    """Deletes one value, or the whole key when name is None; False if it was not there."""
    args = ["delete", _reg_key(key)] + (["/v", name] if name is not None else []) + ["/f"]
    return _reg(*args)[0] == 0


# ---- file opens (inotify) ---------------------------------------------------------------

_IN_OPEN, _IN_MOVED_TO, _IN_CREATE, _IN_ISDIR = 0x20, 0x80, 0x100, 0x40000000
_IN_NONBLOCK, _IN_CLOEXEC = 0o4000, 0o2000000
_EVENT_HEADER = struct.Struct("iIII")


class FileOpenWatcher:
    """Records (path, time.time()) for every file opened under a folder tree.

    Watches each sub-folder, including ones created later. Use as a context
    manager or call close().
    """

    def __init__(self, root):
        self.root = Path(root)
        self._libc = ctypes.CDLL("libc.so.6", use_errno=True)
        self._fd = self._libc.inotify_init1(_IN_NONBLOCK | _IN_CLOEXEC)
        if self._fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1 failed")
        self._folders = {}
        self._events = []
        self._changed = threading.Condition()
        self._watch_tree(self.root)
        self._stop_read, self._stop_write = os.pipe()
        self._thread = threading.Thread(target=self._run, name="FileOpenWatcher", daemon=True)
        self._thread.start()

    def _watch_tree(self, folder):
        for path in [folder, *(p for p in Path(folder).rglob("*") if p.is_dir())]:
            wd = self._libc.inotify_add_watch(self._fd, os.fsencode(path), _IN_OPEN | _IN_CREATE | _IN_MOVED_TO)
            if wd < 0:
                raise OSError(ctypes.get_errno(), f"cannot watch {path}")
            self._folders[wd] = Path(path)

    def _run(self):
        while True:
            ready, _, _ = select.select([self._fd, self._stop_read], [], [])
            if self._stop_read in ready:
                return
            try:
                data = os.read(self._fd, 65536)
            except BlockingIOError:
                continue
            now = time.time()
            opened = []
            offset = 0
            while offset < len(data):
                wd, mask, _cookie, length = _EVENT_HEADER.unpack_from(data, offset)
                name = data[offset + _EVENT_HEADER.size: offset + _EVENT_HEADER.size + length].rstrip(b"\0")
                offset += _EVENT_HEADER.size + length
                folder = self._folders.get(wd)
                if folder is None:
                    continue
                path = folder / os.fsdecode(name) if name else folder
                if mask & _IN_ISDIR:
                    if mask & (_IN_CREATE | _IN_MOVED_TO):
                        self._watch_tree(path)
                elif mask & _IN_OPEN:
                    opened.append((str(path), now))
            if opened:
                with self._changed:
                    self._events.extend(opened)
                    self._changed.notify_all()

    @staticmethod
    def _matches(path, suffix):
        suffix = suffix.lstrip("/")
        return path == suffix or path.endswith("/" + suffix)

    def events_since(self, t):
        """[(path, time)] of the opens at or after time t (time.time() scale)."""
        with self._changed:
            return [e for e in self._events if e[1] >= t]

    def wait_for(self, path_suffix, timeout, since=0.0):
        """The first open at or after `since` of a path ending in path_suffix, or None."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for event in self._events:
                    if event[1] >= since and self._matches(event[0], path_suffix):
                        return event
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._changed.wait(left)

    def close(self):
        if self._thread.is_alive():
            os.write(self._stop_write, b"x")
            self._thread.join()
            for fd in (self._fd, self._stop_read, self._stop_write):
                os.close(fd)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# ---- screenshots ----------------------------------------------------------------------

_shot_numbers = itertools.count(1)


def screenshot(path=None):
    """Saves the whole virtual screen as a PNG (default: a new file under the sandbox dir)."""
    _ready()
    if path is None:
        shots = sandbox_dir() / "shots"
        shots.mkdir(exist_ok=True)
        path = shots / f"shot-{next(_shot_numbers)}.png"
    subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root",
                    f"PNG24:{path}"], stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=60)
    return Path(path)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


class Png:
    """An 8-bit, non-interlaced PNG decoded to RGB rows."""

    _CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}

    def __init__(self, path):
        data = Path(path).read_bytes()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(f"{path} is not a PNG")
        offset, idat, palette = 8, [], None
        while offset < len(data):
            length, kind = struct.unpack_from(">I4s", data, offset)
            body = data[offset + 8: offset + 8 + length]
            offset += 12 + length
            if kind == b"IHDR":
                self.width, self.height, depth, self._color, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or interlace or self._color not in self._CHANNELS:
                    raise ValueError(f"{path}: only 8-bit non-interlaced PNGs are read")
            elif kind == b"PLTE":
                palette = body
            elif kind == b"IDAT":
                idat.append(body)
        self._palette = palette
        self._bpp = self._CHANNELS[self._color]
        self._rows = self._unfilter(zlib.decompress(b"".join(idat)))

    def _unfilter(self, raw):
        stride, bpp = self.width * self._bpp, self._bpp
        rows, prior = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, row = raw[start], bytearray(raw[start + 1: start + 1 + stride])
            if kind == 1:
                for i in range(bpp, stride):
                    row[i] = (row[i] + row[i - bpp]) & 0xFF
            elif kind == 2:
                row = bytearray((a + b) & 0xFF for a, b in zip(row, prior))
            elif kind == 3:
                for i in range(stride):
                    row[i] = (row[i] + ((row[i - bpp] if i >= bpp else 0) + prior[i]) // 2) & 0xFF
            elif kind == 4:
                for i in range(stride):
                    left, up_left = (row[i - bpp], prior[i - bpp]) if i >= bpp else (0, 0)
                    row[i] = (row[i] + _paeth(left, prior[i], up_left)) & 0xFF
            rows.append(row)
            prior = row
        return rows

    def pixel(self, x, y):
        """(r, g, b) at (x, y)."""
        at = x * self._bpp
        row = self._rows[y]
        if self._color == 3:
            i = row[x] * 3
            return tuple(self._palette[i: i + 3])
        if self._color in (0, 4):
            return (row[at],) * 3
        return tuple(row[at: at + 3])

    def dark_pixels(self, left, top, right, bottom, threshold=96):
        """Positions, relative to (left, top), of the pixels darker than threshold in the box."""
        return {(x - left, y - top) for y in range(top, bottom) for x in range(left, right)
                if sum(self.pixel(x, y)) < threshold * 3}


def pixel(png_path, x, y):
    return Png(png_path).pixel(x, y)


# ---- waiting ----------------------------------------------------------------------------

def poll(condition, timeout, interval=0.02):
    """Calls condition() until it returns something truthy; that value, or None at the time-out."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def wait_until(condition, timeout, message="condition", interval=0.02):
    """Like poll, but an AssertionError at the time-out."""
    value = poll(condition, timeout, interval)
    if not value:
        raise AssertionError(f"{message} not met within {timeout} s")
    return value
