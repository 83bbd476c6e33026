"""Keystrokes anywhere play the chosen theme's sound file; the real tray menu
chooses the theme and ends the program."""

import time
import unittest

from tests.harness import gadget
from tests.harness import sandbox as sb

VK_A = 0x41


def setUpModule():
    sb.ensure_sandbox()


class KeystrokeSounds(unittest.TestCase):
    def setUp(self):
        self.process, self.hwnd = gadget.start()
        self.watcher = sb.FileOpenWatcher(sb.sound_dir())
        time.sleep(0.3)

    def tearDown(self):
        self.watcher.close()
        sb.stop_all()

    def press_and_wait(self, vk, suffix, timeout=1.0):
        down = sb.key(vk)["down_us"] / 1e6
        opened = self.watcher.wait_for(suffix, timeout, since=down - 0.005)
        self.assertIsNotNone(opened, f"{suffix} was not opened after key {vk:#x}")
        return opened[1] - down

    def test_each_category_opens_its_nature_file(self):
        cases = [(VK_A, "Nature/letter.wav"), (gadget.VK_SPACE, "Nature/space.wav"),
                 (gadget.VK_RETURN, "Nature/enter.wav"), (gadget.VK_BACK, "Nature/backspace.wav"),
                 (gadget.VK_TAB, "Nature/bell.wav")]
        for vk, suffix in cases:
            with self.subTest(file=suffix):
                self.press_and_wait(vk, suffix)

    def test_every_press_of_a_key_opens_its_sound_again(self):
        # How fast is for bench/e2e_latency.py; here every press must sound.
        for _ in range(5):
            self.press_and_wait(VK_A, "Nature/letter.wav")

    def test_a_program_polling_every_key_takes_no_press_away(self):
        # Such a program clears the shared "pressed since the last call" bit
        # of GetAsyncKeyState before the gadget can read it.
        sb.start(sb.refpoller_exe(), "--every-key", "--seconds", "60")
        sb.wait_window(cls="LorvaneRefPoller")
        time.sleep(0.2)
        presses = sb.keys([VK_A] * 20, hold_ms=100, gap_ms=100)
        first_down = presses[0]["down_us"] / 1e6
        time.sleep(0.5)
        opens = [e for e in self.watcher.events_since(first_down - 0.005) if e[0].endswith("Nature/letter.wav")]
        self.assertEqual(len(opens), 20)

    def test_theme_chosen_in_the_tray_menu_is_played(self):
        gadget.choose_sound_item(0)  # Bird
        self.press_and_wait(VK_A, "Bird/letter.wav")
        gadget.choose_sound_item(8)  # Apple → folder apple
        self.press_and_wait(gadget.VK_SPACE, "apple/space.wav")

    def test_mute_silences_keys(self):
        gadget.choose_sound_item(10)  # 键盘静音
        down = sb.key(VK_A)["down_us"] / 1e6
        time.sleep(0.4)
        self.assertEqual([e for e in self.watcher.events_since(down) if e[0].endswith(".wav")], [])

    def test_exit_ends_with_code_0_and_removes_the_tray_icon(self):
        with_icon = sb.Png(sb.screenshot())
        self.assertEqual(gadget.exit_through_menu(self.process), 0)
        time.sleep(0.5)
        without_icon = sb.Png(sb.screenshot())
        changed = sum(with_icon.pixel(x, y) != without_icon.pixel(x, y)
                      for x in range(1900, 1920) for y in range(1062, 1078))
        self.assertGreater(changed, 20, "the tray icon is still there")
        self.assertEqual(sb.find_windows(**gadget.MARKER), [])


if __name__ == "__main__":
    unittest.main()
