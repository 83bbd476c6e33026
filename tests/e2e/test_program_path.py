"""The exe's path and folder as the gadget reads them (toolkit/program_dir),
from a folder whose path is longer than MAX_PATH and whose names hold letters
no ANSI code page has: both are read whole, never cut at 260 characters."""

import os
import shutil
import unittest
from pathlib import Path

from tests.harness import sandbox as sb

MAX_PATH = 260


class ProgramPath(unittest.TestCase):
    def test_a_folder_past_max_path_is_read_whole(self):
        sb.ensure_sandbox()
        windows = r"C:\lorvane long path"
        root = folder = Path(os.environ["WINEPREFIX"]) / "drive_c" / windows[3:]
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        level = 0
        while len(windows) <= MAX_PATH + 40:
            level += 1
            name = f"한글 폴더 {level} " + "x" * 30
            folder /= name
            windows += "\\" + name
        folder.mkdir(parents=True)
        shutil.copy(sb.fixture_exe("programpath"), folder / "programpath.exe")

        done = sb.wine(folder / "programpath.exe")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.splitlines(), [windows + r"\programpath.exe", windows])


if __name__ == "__main__":
    unittest.main()
