"""A stand-in translation service: an HTTP server on a free port of a
loopback address whose every POST is answered as a reply function of the
caller's decides, and which notes what became of each exchange.

    service = StandinService(lambda request: Reply(body=translation("hi")))
    sb.reg_set(sb.GADGET_KEY, "fy", service.address)
    ...
    service.close()

The reply function gets a Request (path, query, body, when it arrived) and
returns a Reply: a status and a body, sent after a delay, all at once or
dripped a few bytes at a time, or no reply at all (the connection dropped).
While it waits or drips, the server watches the connection, so a client that
gives up is seen at once: the request's `outcome` says how the exchange
ended ("answered", "dropped", "peer closed") and `ended` when, on the
time.monotonic() scale, with `sent` the body bytes written by then.

Standard library only.
"""

import dataclasses
import http.server
import select
import threading
import time
import urllib.parse

ZH_TO_EN = '{"from":"zh", "to":"en"'


def translation(text):
    """A zh→en reply whose translation, as the gadget reads it, is text."""
    return (ZH_TO_EN + ',"trans_result":{"data":[{"dst":"%s"}]}}' % text).encode("utf-8")


@dataclasses.dataclass
class Reply:
    status: int = 200
    body: bytes = b""
    delay: float = 0.0  # seconds before the status line
    drip: tuple = None  # (bytes per write, seconds between writes) for the body; None: at once
    drop: bool = False  # close the connection without a reply


@dataclasses.dataclass
class Request:
    path: str
    query: str  # the form's "query" value, "" when absent
    body: bytes
    started: float  # time.monotonic() at arrival
    ended: float = None  # when the exchange ended, either way
    outcome: str = None  # "answered", "dropped" or "peer closed"
    sent: int = 0  # body bytes written


class _PeerClosed(Exception):
    pass


class StandinService:
    def __init__(self, reply, host="127.0.0.1"):
        self.requests = []
        self._reply = reply
        self._lock = threading.Lock()
        service = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                form = urllib.parse.parse_qs(body.decode("utf-8", errors="replace"), keep_blank_values=True)
                request = Request(self.path, form.get("query", [""])[0], body, time.monotonic())
                with service._lock:
                    service.requests.append(request)
                service._answer(self, request, service._reply(request))

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer((host, 0), Handler)
        self.address = "%s:%d" % self.server.server_address[:2]
        threading.Thread(target=self.server.serve_forever, name="StandinService", daemon=True).start()

    @property
    def queries(self):
        """[(path, query)] of every request so far."""
        with self._lock:
            return [(r.path, r.query) for r in self.requests]

    def _answer(self, handler, request, reply):
        handler.close_connection = True
        try:
            if reply.delay:
                _wait_watching(handler.connection, reply.delay)
            if reply.drop:
                request.outcome = "dropped"
                return
            handler.send_response(reply.status)
            handler.send_header("Content-Length", str(len(reply.body)))
            handler.end_headers()
            handler.wfile.flush()
            size, pause = reply.drip or (64 * 1024, 0.0)
            for at in range(0, len(reply.body), size):
                handler.wfile.write(reply.body[at:at + size])
                handler.wfile.flush()
                request.sent = min(at + size, len(reply.body))
                if pause:
                    _wait_watching(handler.connection, pause)
            request.outcome = "answered"
        except (_PeerClosed, OSError):
            request.outcome = "peer closed"
        finally:
            request.ended = time.monotonic()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def _wait_watching(connection, seconds):
    """Sleeps, but raises _PeerClosed as soon as the client closes its end."""
    deadline = time.monotonic() + seconds
    while (left := deadline - time.monotonic()) > 0:
        readable, _, _ = select.select([connection], [], [], left)
        if readable:
            try:
                if not connection.recv(1024):
                    raise _PeerClosed()
            except ConnectionError:
                raise _PeerClosed() from None
