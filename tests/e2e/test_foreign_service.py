"""Another program already listening on 127.0.0.1:8555 (on a shared machine,
another user's service, or anything at all): with nothing stored in "fy" the
gadget starts a service of its own, a drag across 中国 comes back as our
dictionary's "China", and the program on 8555 receives nothing, not even a
connection."""

import socket
import threading
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.popup import POPUP, popup_boxes, rect, start_editwin
from tests.harness.release import start_with_own_service
from tests.harness.standin_service import translation

FOREIGN_PORT = 8555


class RecordingListener:
    """A listener on 127.0.0.1:port that notes every connection and the bytes
    it sent, and answers each with a translation of its own, so that a
    request that did reach it would also show in the popup."""

    def __init__(self, port):
        self.connections = []  # (peer, bytes received)
        self._lock = threading.Lock()
        self._socket = socket.socket()
        try:
            self._socket.bind(("127.0.0.1", port))
        except OSError:
            self._socket.close()
            raise
        self._socket.listen(16)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while True:
            try:
                connection, peer = self._socket.accept()
            except OSError:
                return  # closed
            with connection:
                connection.settimeout(2)
                received = b""
                try:
                    while b"\r\n\r\n" not in received:
                        chunk = connection.recv(4096)
                        if not chunk:
                            break
                        received += chunk
                    body = translation("answered by another program")
                    connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n"
                                       % len(body) + body)
                except OSError:
                    pass
            with self._lock:
                self.connections.append((peer, received))

    def received(self):
        with self._lock:
            return list(self.connections)

    def close(self):
        self._socket.close()
        self._thread.join(5)


class ForeignServiceOnTheOldPort(unittest.TestCase):
    def setUp(self):
        try:
            self.foreign = RecordingListener(FOREIGN_PORT)
        except OSError as error:
            self.skipTest(f"127.0.0.1:{FOREIGN_PORT} cannot be bound here: {error}")
        self.addCleanup(self.foreign.close)

    def tearDown(self):
        sb.stop_all()

    def test_our_own_service_answers_and_the_foreign_one_hears_nothing(self):
        start_with_own_service()
        gadget.choose_translate()
        popup = sb.wait_window(**POPUP, visible=True, timeout=20)
        editwin = start_editwin("中国")
        left, top, width, height = rect(editwin)
        sb.probe("drag", left + 3, top + height // 2, left + width - 20, top + height // 2)
        # The first request also waits for the service to start and load its dictionary.
        try:
            sb.wait_until(lambda: popup_boxes(popup)[2] == "China", 30, "中国 translated by our own service")
        finally:
            sb.post(editwin, sb.WM_CLOSE)
        self.assertEqual(self.foreign.received(), [], "the program on 127.0.0.1:8555 was reached")


if __name__ == "__main__":
    unittest.main()
