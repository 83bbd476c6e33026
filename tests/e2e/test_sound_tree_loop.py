"""A loop in the sound folder (links pointing back up the tree) must not trap
"随机音乐": the gadget keeps answering and a key still plays a sound."""

import os
import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb

VK_A = 0x41
WM_NULL = 0


def setUpModule():
    sb.ensure_sandbox()


class SoundTreeLoop(unittest.TestCase):
    def setUp(self):
        self.links = [sb.sound_dir() / "loop_here", sb.sound_dir() / "Nature" / "loop_up"]
        for link in self.links:
            if link.is_symlink():
                link.unlink()
        os.symlink(".", self.links[0])
        os.symlink("..", self.links[1])
        self.process, self.hwnd = gadget.start()

    def tearDown(self):
        sb.stop_all()
        for link in self.links:
            if link.is_symlink():
                link.unlink()

    def test_random_music_over_a_looping_tree_keeps_the_gadget_answering(self):
        gadget.choose_sound_item(9)  # 随机音乐
        for _ in range(5):
            started = time.monotonic()
            sb.send(self.hwnd, WM_NULL, timeout_ms=3000)
            self.assertLess(time.monotonic() - started, 3.0, "the gadget stopped answering")
            time.sleep(0.5)
        gadget.choose_sound_item(0)  # Bird
        with sb.FileOpenWatcher(sb.sound_dir()) as watcher:
            down = sb.key(VK_A)["down_us"] / 1e6
            opened = watcher.wait_for("Bird/letter.wav", 3.0, since=down - 0.005)
        self.assertIsNotNone(opened, "no sound after the walk")


if __name__ == "__main__":
    unittest.main()
