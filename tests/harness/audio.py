"""A private PulseAudio server for hearing what Wine programs play.

Debian's pulseaudio runs as a server of its own (no user session, no default
modules) with one null sink and a unix socket in a folder of the caller's;
programs started with `server.env` in their environment play into the sink,
and `server.record()` records its monitor. Every process started here is
ended by its process id.

    with PulseServer(folder) as server:
        sb.start(exe, env=server.env)
        with server.record() as recording:
            ...                                  # play something
        recording.samples, recording.time_of(i), recording.index_at(t)

Traps this works around (see the notes on Windows under Wine):
  - An idle null sink feeds its monitor nothing, so a recording would not be
    linear in time: a silent stream keeps the sink running while the server is up.
  - parec holds back its buffer unless its latency is small, and drops about
    its first second: it runs with --latency-msec=20, and record() returns
    once samples have flowed for `settle` seconds.
  - parec is read through a pipe as it writes, and the arrival time of each
    chunk gives the recording's time base (Recording.time_of).

Standard library only.
"""

import atexit
import os
import signal
import subprocess
import threading
import time
from array import array
from pathlib import Path

# Recordings are taken at the sound themes' own format (22050 Hz mono 16-bit),
# so they compare sample by sample with the WAV files.
RATE = 22050
SINK = "s"
_BYTES_PER_SAMPLE = 2


class AudioError(RuntimeError):
    pass


def _end(process, first=signal.SIGTERM, timeout=5):
    """Ends a process we started, by its pid: `first`, then SIGKILL."""
    if process is None or process.poll() is not None:
        if process is not None:
            process.wait()
        return
    try:
        os.kill(process.pid, first)
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        os.kill(process.pid, signal.SIGKILL)
        process.wait()
    except ProcessLookupError:
        process.wait()


def _exit_on_sigterm(signum, frame):
    raise SystemExit(128 + signum)


class PulseServer:
    """pulseaudio with a null sink `s`, reached at unix:<folder>/native."""

    def __init__(self, folder):
        self.folder = Path(folder).resolve()
        self.socket = self.folder / "native"
        self.env = {"PULSE_SERVER": f"unix:{self.socket}"}
        self._server = None
        self._keepalive = None

    def _tool_env(self):
        # Runtime folder and home of this server, so nothing reaches the
        # caller's own PulseAudio session or its cookie.
        env = dict(os.environ)
        env.update(self.env, HOME=str(self.folder / "home"), XDG_RUNTIME_DIR=str(self.folder / "runtime"),
                   XDG_CONFIG_HOME=str(self.folder / "home" / ".config"))
        return env

    def start(self, timeout=15):
        for sub in ("home", "runtime"):
            (self.folder / sub).mkdir(parents=True, exist_ok=True)
        os.chmod(self.folder / "runtime", 0o700)
        if self.socket.exists():
            self.socket.unlink()
        log = open(self.folder / "pulseaudio.log", "wb")
        with log:
            self._server = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 "-L", f"module-null-sink sink_name={SINK}",
                 "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=self._tool_env())
        # Also ended when the caller is: at its exit, or when a time-out sends SIGTERM.
        atexit.register(self.close)
        if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
            signal.signal(signal.SIGTERM, _exit_on_sigterm)
        deadline = time.monotonic() + timeout
        while not self._answers():
            if self._server.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise AudioError(f"pulseaudio did not come up (see {self.folder / 'pulseaudio.log'})")
            time.sleep(0.1)
        self._keepalive = subprocess.Popen(
            ["pacat", "--playback", "--latency-msec=20", "--format=s16le", "--rate=44100", "--channels=2",
             "--raw", "/dev/zero"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=self._tool_env())
        return self

    def _answers(self):
        if not self.socket.exists():
            return False
        done = subprocess.run(["pactl", "info"], stdin=subprocess.DEVNULL, capture_output=True,
                              env=self._tool_env(), timeout=10)
        return done.returncode == 0

    def record(self, settle=1.2):
        """A Recording of the sink's monitor, started and settled."""
        return Recording(self._tool_env()).start(settle)

    def close(self):
        _end(self._keepalive)
        _end(self._server)
        self._keepalive = self._server = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Recording:
    """parec of the monitor of sink `s`, read as it arrives.

    Time base: sample n reaches the monitor when the sink renders it, at
    t0 + n / RATE on the wall clock, and reaches us a little later. So every
    chunk that arrives at time a holding samples up to index n bounds
    t0 <= a - n / RATE, and the lowest bound of the chunks around a sample is
    the estimate (the chunks of a 20 ms stream arrive within a few ms of
    their rendering at best). Taken locally, over the chunks of ±window_s
    seconds, so a dropped chunk far away shifts nothing.
    """

    def __init__(self, env, window_s=5.0):
        self._env = env
        self._window = int(window_s * RATE)
        self._data = bytearray()
        self._marks = []  # (samples so far, arrival time.time())
        self._lock = threading.Lock()
        self._process = None
        self._thread = None
        self.samples = array("h")

    def start(self, settle):
        self._process = subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--latency-msec=20", "--format=s16le", f"--rate={RATE}",
             "--channels=1", "--raw"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self._env)
        self._thread = threading.Thread(target=self._read, name="parec reader", daemon=True)
        self._thread.start()
        deadline = time.monotonic() + 10
        while not self._marks:
            if self._process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise AudioError("parec delivered nothing")
            time.sleep(0.02)
        time.sleep(settle)
        return self

    def _read(self):
        fd = self._process.stdout.fileno()
        while True:
            chunk = os.read(fd, 65536)
            now = time.time()
            if not chunk:
                return
            with self._lock:
                self._data += chunk
                self._marks.append((len(self._data) // _BYTES_PER_SAMPLE, now))

    def stop(self):
        """Stops parec with SIGINT (it flushes what it holds) and keeps the samples."""
        _end(self._process, first=signal.SIGINT)
        if self._thread:
            self._thread.join(5)
        self._process.stdout.close()
        with self._lock:
            usable = len(self._data) - len(self._data) % _BYTES_PER_SAMPLE
            self.samples = array("h", bytes(self._data[:usable]))

    def _origin(self, index):
        """t0 near sample `index`: the lowest bound of the chunks within the window."""
        with self._lock:
            bounds = [t - n / RATE for n, t in self._marks if abs(n - index) <= self._window]
            if not bounds:
                bounds = [t - n / RATE for n, t in self._marks]
        return min(bounds)

    def time_of(self, index):
        """Wall-clock time (time.time() scale) at which sample `index` reached the monitor."""
        return self._origin(index) + index / RATE

    def index_at(self, t):
        """The sample that reached the monitor at wall-clock time t."""
        guess = round((t - self._origin(len(self.samples) // 2)) * RATE)
        return round((t - self._origin(guess)) * RATE)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
