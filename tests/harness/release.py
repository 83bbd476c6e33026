"""The release layout under test: the gadget, our translation service with its
dictionary and the sounds in one folder."""

import os
import shutil
from pathlib import Path

from tests.harness import gadget
from tests.harness import sandbox as sb


def copy_programs(folder):
    """Lorvane.exe and lorvane-translate.exe with its dictionary, into folder."""
    build = Path(os.environ["LORVANE_BUILD_DIR"])
    for source in (build / "app" / "Lorvane.exe", build / "service" / "lorvane-translate.exe",
                   build / "service" / "cedict_index.txt"):
        shutil.copy2(source, folder / source.name)


def release_folder():
    """The programs and the sounds in one scratch folder."""
    folder = sb.scratch_dir("release")
    copy_programs(folder)
    if not (folder / "sound").exists():
        (folder / "sound").symlink_to(sb.sound_dir(), target_is_directory=True)
    return folder


def service_processes():
    """Linux pids of the running lorvane-translate.exe processes of this sandbox's prefix."""
    wanted = ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode()
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if (b"lorvane-translate.exe" in (entry / "cmdline").read_bytes().lower()
                    and wanted in (entry / "environ").read_bytes().split(b"\0")):
                found.append(int(entry.name))
        except OSError:
            continue
    return found


def start_with_own_service():
    """Every Wine process ended, the release's gadget started with no
    translation service stored ("fy"), so that 划词(Q) starts our own
    service on a port it takes itself: (process, main window)."""
    sb.ensure_sandbox()
    sb.stop_all()
    sb.reg_delete(sb.GADGET_KEY, "fy")
    gadget.park()
    process = sb.start(release_folder() / "Lorvane.exe")
    return process, sb.wait_window(**gadget.MARKER, visible=True, timeout=20)
