"""The release layout (gadget, sound tree, service and dictionary in one
folder) run from a folder named in ASCII, one named in Chinese and one whose
name GBK cannot hold: a key opens that folder's sound, 划词(Q) starts the
service from there and a dragged 中国 comes back in English, and 开机启动's
entry names the real exe. Without its dictionary the service says why, with
the folder's name whole, and the popup tells the user."""

import os
import shutil
import time
import unittest
from pathlib import Path

from tests.harness import gadget
from tests.harness import sandbox as sb
from tests.harness.popup import POPUP, drag_across, popup_boxes, start_editwin
from tests.harness.release import copy_programs
from tests.harness.rows import RowsTest

FOLDERS = [r"C:\Lorvane", r"C:\新建文件夹\Lorvane", r"C:\한글 폴더\Lorvane"]
MESSAGE_BOX = {"cls": "#32770"}
RUN_KEY = r"Software\Microsoft\Windows\CurrentVersion\Run"  # the user's Run key
RUN_VALUE = "qelm"
BM_SETCHECK, BST_CHECKED, BST_UNCHECKED, BN_CLICKED, IDOK = 0x00F1, 1, 0, 0, 1
VK_A = 0x41


def unix_folder(windows_folder):
    """The Linux side of a folder on drive C: of the sandbox's prefix."""
    return Path(os.environ["WINEPREFIX"]) / "drive_c" / windows_folder[3:].replace("\\", "/")


def lay_out_release(windows_folder):
    folder = unix_folder(windows_folder)
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    copy_programs(folder)
    shutil.copytree(sb.sound_dir(), folder / "sound")
    return folder


def message_box_texts():
    box = sb.wait_window(**MESSAGE_BOX, visible=True, timeout=10)
    return box, [c["text"] for c in sb.children(box)]


def click_start_with_windows(main, checked):
    """What a click on 开机启动 does; the message box it shows is read and closed."""
    box = next(c for c in sb.children(main) if c["text"] == "开机启动")
    sb.send(box["hwnd"], BM_SETCHECK, BST_CHECKED if checked else BST_UNCHECKED)
    sb.post(box["parent"], sb.WM_COMMAND, (BN_CLICKED << 16) | box["id"], box["hwnd"])
    message, texts = message_box_texts()
    sb.post(message, sb.WM_COMMAND, IDOK)
    sb.wait_until(lambda: not sb.find_windows(**MESSAGE_BOX, visible=True), 5, "the message box closed")
    return texts


class AnyFolder(RowsTest):
    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        sb.reg_delete(sb.GADGET_KEY, "kj")
        for folder in FOLDERS:
            shutil.rmtree(unix_folder(folder).parent if folder.count("\\") > 1 else unix_folder(folder),
                          ignore_errors=True)

    def test_every_feature_works_from_every_folder(self):
        self.run_rows(FOLDERS, self.run_row)

    def run_row(self, folder):
        unix = lay_out_release(folder)
        # Nothing stored in "fy": 划词(Q) starts the service beside the gadget.
        sb.reg_delete(sb.GADGET_KEY, "fy")
        gadget.park()
        with sb.FileOpenWatcher(unix / "sound") as opens:
            process = sb.start(folder + "\\Lorvane.exe")
            main = sb.wait_window(**gadget.MARKER, visible=True, timeout=20)
            pressed = time.time()
            sb.key(VK_A)
            self.assertTrue(opens.wait_for("Nature/letter.wav", 5, since=pressed), "the key's sound opened")

        gadget.choose_translate()
        popup = sb.wait_window(**POPUP, visible=True, timeout=20)
        editwin = start_editwin("中国")
        drag_across(editwin)
        # The first request also waits for the service to start and load its dictionary.
        sb.wait_until(lambda: popup_boxes(popup)[2] == "China", 30, "中国 translated")
        sb.post(editwin, sb.WM_CLOSE)

        self.assertIn("设置开机启动成功", click_start_with_windows(main, True))
        entry = sb.probe("reg-get", "HKCU", RUN_KEY, RUN_VALUE)["value"]
        self.assertEqual(entry, f'"{folder}\\Lorvane.exe" start')
        self.assertIn("删除开机启动成功", click_start_with_windows(main, False))
        self.assertEqual(gadget.exit_through_menu(process), 0)  # the service ends with it

    def test_a_service_without_its_dictionary_says_so(self):
        folder = FOLDERS[-1]
        unix = lay_out_release(folder)
        (unix / "cedict_index.txt").unlink()
        done = sb.wine(folder + "\\lorvane-translate.exe", "--port", "0")
        self.assertEqual(done.returncode, 3)
        self.assertIn(f"cannot read the dictionary {folder}\\cedict_index.txt", done.stderr)

        sb.reg_delete(sb.GADGET_KEY, "fy")
        gadget.park()
        process = sb.start(folder + "\\Lorvane.exe")
        sb.wait_window(**gadget.MARKER, visible=True, timeout=20)
        gadget.choose_translate()
        popup = sb.wait_window(**POPUP, visible=True, timeout=20)
        editwin = start_editwin("中国")
        drag_across(editwin)
        sb.wait_until(lambda: popup_boxes(popup)[2] == "翻译服务读不到词典", 15, "the popup's message")
        sb.post(editwin, sb.WM_CLOSE)
        self.assertEqual(gadget.exit_through_menu(process), 0)


if __name__ == "__main__":
    unittest.main()
