"""The release layout under test: the gadget, our translation service with its
dictionary and the sounds in one folder, and a port for the service."""

import os
import shutil
import socket
from pathlib import Path

from tests.harness import gadget
from tests.harness import winebench as wb


def free_port():
    with socket.socket() as probe_socket:
        probe_socket.bind(("127.0.0.1", 0))
        return probe_socket.getsockname()[1]


def copy_programs(folder):
    """Lorvane.exe and lorvane-translate.exe with its dictionary, into folder."""
    build = Path(os.environ["LORVANE_BUILD_DIR"])
    for source in (build / "app" / "Lorvane.exe", build / "service" / "lorvane-translate.exe",
                   build / "service" / "cedict_index.txt"):
        shutil.copy2(source, folder / source.name)


def release_folder():
    """The programs and the sounds in one scratch folder."""
    folder = wb.scratch_dir("release")
    copy_programs(folder)
    if not (folder / "sound").exists():
        (folder / "sound").symlink_to(wb.sound_dir(), target_is_directory=True)
    return folder


def start_with_own_service():
    """Every Wine process ended, the release's gadget started with its
    translation service set to a port of 127.0.0.1 where nothing answers,
    so that 划词(Q) starts our own service there: (process, main window)."""
    wb.ensure_bench()
    wb.stop_all()
    wb.reg_set(wb.GADGET_KEY, "fy", f"127.0.0.1:{free_port()}")
    gadget.park()
    process = wb.start(release_folder() / "Lorvane.exe")
    return process, wb.wait_window(**gadget.MARKER, visible=True, timeout=20)
