"""The real gadget under Wine, seen from outside: start it, find its main
window by the instance marker, walk its tray menu, read its controls, and
find its Linux process."""

import os
import struct
import time
from pathlib import Path

from tests.harness import sandbox as sb

# The window property that marks the gadget's main window, and its value.
MARKER = {"prop": "6C1F7E2A-93B4-4D0E-A5C8-2F7B19D4E630", "value": 0x4C6F7276}
TRAY_ICON = (1910, 1070)  # the first notification-area icon of the 1920x1080 virtual desktop
SCREEN_W, SCREEN_H = 1920, 1080
BAR_BLUE = (0, 136, 255)
# Where the cursor rests during tests: on the screen's last columns, inside
# the window both in its corner (1670 … 1921) and hidden behind the right edge
# (1917 …), so auto-hide keeps the window in view.
PARK = (1919, 960)

VK_BACK, VK_TAB, VK_RETURN, VK_SPACE = 0x08, 0x09, 0x0D, 0x20
VK_UP, VK_RIGHT, VK_DOWN = 0x26, 0x27, 0x28
WM_SYSCOMMAND, SC_MINIMIZE = 0x0112, 0xF020
MENU = "#32768"  # the class of a shown popup menu


def start(clean=True, env=None):
    """Starts the gadget (after ending every Wine process when clean), with
    `env` added to its environment, and returns (process, main window handle)."""
    if clean:
        sb.stop_all()
    sb.move(*PARK)
    process = sb.start(sb.lorvane_exe(), env=env)
    hwnd = sb.wait_window(**MARKER, visible=True, timeout=20)
    return process, hwnd


def park(hwnd=None, left=1670):
    """Puts the cursor back where auto-hide keeps the window in its corner,
    and waits for it to be there (its left edge at left) when hwnd is given."""
    sb.move(*PARK)
    if hwnd is not None:
        sb.wait_until(lambda: sb.window_info(hwnd)["rect"]["left"] == left, 3, "window back in its corner")


def menus_shown():
    return len(sb.find_windows(cls=MENU, visible=True))


def open_tray_menu(reaction=10):
    """Right-clicks the tray icon and waits for the menu to show (at most
    reaction seconds)."""
    sb.click(*TRAY_ICON, button="right")
    sb.wait_until(lambda: menus_shown() >= 1, reaction, "the tray menu shown")


def choose(vks, in_submenu=(), reaction=10):
    """Opens the tray menu and walks it with these keys, then with the
    submenu's keys once the submenu shows; each list is sent by one probe run
    (a probe run per key made one choice take up to 15 s here). Keys sent
    before a menu shows are lost, and one lost key chooses another entry.
    reaction bounds each menu's showing."""
    open_tray_menu(reaction)
    sb.keys(vks, hold_ms=50, gap_ms=50)
    if in_submenu:
        sb.wait_until(lambda: menus_shown() == 2, reaction, "the submenu shown")
        sb.keys(in_submenu, hold_ms=50, gap_ms=50)
    park()
    return True


def exit_through_menu(process, reaction=10, timeout=10):
    """Chooses the last item of the tray menu ("退出(X)"), the menu showing
    within reaction seconds: the process's exit code within timeout."""
    choose([VK_UP, VK_RETURN], reaction=reaction)
    return sb.process_exit_code(process, timeout)


def choose_translate():
    """Chooses "划词(Q)", the second selectable entry of the tray menu."""
    return choose([VK_DOWN] * 2 + [VK_RETURN])


def choose_snow():
    """Chooses "下雪(C)", the third selectable entry of the tray menu."""
    return choose([VK_DOWN] * 3 + [VK_RETURN])


def choose_sound_item(position):
    """Opens 声音(A), the fourth selectable entry, and chooses its item at
    position (0 = "Bird", 8 = "Apple", 9 = "随机音乐", 10 = "键盘静音")."""
    chosen = choose([VK_DOWN] * 4 + [VK_RIGHT], [VK_DOWN] * position + [VK_RETURN])
    time.sleep(0.3)
    return chosen


def choose_organize_desktop():
    """Chooses 整理桌面(I), the first item of the first submenu."""
    return choose([VK_DOWN, VK_RIGHT], [VK_RETURN])


def gadget_pid():
    """The Linux process of the gadget in this sandbox's prefix."""
    prefix = os.environ.get("WINEPREFIX", "")
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if b"Lorvane.exe" in (entry / "cmdline").read_bytes() and \
                    f"WINEPREFIX={prefix}".encode() in (entry / "environ").read_bytes().split(b"\0"):
                return int(entry.name)
        except OSError:
            continue
    raise RuntimeError("the gadget's process is not found")


def linux_side(pid):
    """Threads, descriptors and memory (kB): resident, anonymous resident and
    private (clean + dirty pages no other process maps)."""
    status = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines() if ":" in line)
    rollup = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines()[1:])
    return {"threads": int(status["Threads"]), "fds": len(os.listdir(f"/proc/{pid}/fd")),
            "rss_kb": int(status["VmRSS"].split()[0]), "anon_kb": int(status["RssAnon"].split()[0]),
            "private_kb": int(rollup["Private_Clean"].split()[0]) + int(rollup["Private_Dirty"].split()[0])}


def red_bmp(width, height):
    """A 32-bit BMP file of that size, all opaque red (a picture to give the gadget)."""
    pixels = b"\x00\x00\xff\xff" * (width * height)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return header + info + pixels


def main_panel(hwnd):
    """The child window of the main panel (背景图片): the picture box at (0, 0)."""
    for child in sb.children(hwnd):
        if child["parent"] == hwnd and child["class"] == "LorvanePictureBox" and child["rect"]["left"] == 0:
            return child
    raise AssertionError("no main panel")


def painted_bars(hwnd):
    """How many of the 23 bars show on the screen: the panel paints each as a
    blue "-" where its label stands (the labels' own windows stay hidden)."""
    shot = sb.Png(sb.screenshot())
    window = sb.window_info(hwnd)["rect"]
    panel = main_panel(hwnd)["rect"]
    # Bar rectangles are in the panel's coordinates, the panel's in the window's.
    dx, dy = window["left"] + panel["left"], window["top"] + panel["top"]
    painted = 0
    for bar in bars(hwnd):
        r = bar["rect"]
        if any(shot.pixel(x + dx, y + dy) == BAR_BLUE
               for y in range(r["top"], r["top"] + r["height"]) for x in range(r["left"], r["left"] + r["width"])):
            painted += 1
    return painted


def bars(hwnd):
    """The 23 spectrum bars, left to right: the "-" labels of the main panel."""
    panel = main_panel(hwnd)["hwnd"]
    found = [c for c in sb.children(hwnd)
             if c["parent"] == panel and c["class"] == "LorvaneLabel" and c["text"] == "-"]
    found.sort(key=lambda c: c["rect"]["left"])
    assert len(found) == 23, f"{len(found)} bars"
    return found
