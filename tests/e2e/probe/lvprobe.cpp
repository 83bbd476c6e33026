// lvprobe: looks at and drives the windows of other processes from outside,
// for the end-to-end tests. Every command prints one JSON value on stdout and
// exits 0; a failure prints "lvprobe: <reason>" on stderr and exits 1 (2 for a
// usage error). Window handles are decimal integers; numbers may be written
// in decimal or 0x-hex. Texts arrive as GBK (the ANSI code page 936) and are
// printed as UTF-8.
//
//   find --prop NAME [--value V] [--visible]     top-level windows whose property NAME
//                                                (GetPropA) is V (any non-zero value if omitted)
//   find --class C [--title T] [--visible]       top-level windows of class C (and caption T)
//        -> [hwnd, ...]
//   wait-window <find options> [--timeout MS]    polls (default 10000 ms) until find has a hit
//        -> {"hwnd": N}
//   info HWND        -> {"hwnd","class","text","pid","tid","parent","owner","rect","client",
//                        "visible","iconic","enabled","foreground","topmost","style","exstyle",
//                        "alpha" (null unless layered with LWA_ALPHA),"region" (null or box),
//                        "wow64" (the owning process is 32-bit on 64-bit Windows; null if unknown)}
//   children HWND    -> [{"hwnd","parent","class","text","id","rect","rect_in_top","visible",
//                         "style_visible","enabled","style","exstyle",
//                         Button: "check"; ListBox/ComboBox: "count","selection","items"}]
//                       rect: relative to the parent's client area; rect_in_top: relative
//                       to the top-level window's client area; both {left,top,width,height}
//   key VK [--hold MS]                    SendInput down, hold (default 100 ms), up
//        -> {"vk","down_us","up_us"}      Unix epoch microseconds of the key-down / key-up
//   keys VK1,VK2,... [--hold MS] [--gap MS]   one after another, gap (default 100 ms) between;
//                  [--every MS]           or one starting every MS ms, overlapping when held longer
//        -> [{"vk","down_us","up_us"}, ...]
//        VK: a number or a single letter/digit ("A" = 65).
//   move X Y                              -> {"cursor": {"x","y"}} (screen coordinates)
//   click X Y [--button left|right] [--double] [--hold MS]       -> {"cursor": ...}
//   drag X1 Y1 X2 Y2 [--button left|right] [--steps N] [--step-ms MS] [--repeat N] [--gap MS]
//                                         -> {"cursor": ...}; --repeat drags N times, gap ms apart
//   drag-watch X1 Y1 X2 Y2 HWND TEXT [--steps N] [--step-ms MS] [--interval MS] [--timeout MS]
//                                         a drag as drag's, then HWND's text read
//                                         (WM_GETTEXT) every interval (2 ms) until it is TEXT
//                                         or the time-out (5000 ms) has passed since the release
//                                         -> {"shown","elapsed_ms" (release to the read that saw
//                                         TEXT; null if none did),"last_miss_ms" (the read before),
//                                         "reads","released_us","text" (the last read)}
//   hover X1 Y1 X2 Y2 [--repeat N] [--gap MS]   moves to (X1,Y1), then to (X2,Y2), N times (1),
//                                         resting gap ms (30) after each move
//                                         -> {"cursor": ..., "moves": 2N}
//   move-time [--ms D] [--gap MS]         one-pixel moves for D ms, each SendInput timed
//                                         -> {"moves","median_ms","p90_ms","worst_ms"}
//   sleeping-hook MS                      a WH_MOUSE_LL hook sleeping MS per event, until ended
//   post HWND MSG WPARAM LPARAM           PostMessageA -> {"posted": true}
//   send HWND MSG WPARAM LPARAM [--timeout MS]   SendMessageTimeoutA -> {"result": N}
//   drop HWND X Y FILE...                 WM_DROPFILES with an ANSI DROPFILES block written
//                                         into the target process (point X Y in its client area)
//   foreground                            -> {"hwnd","class","text"} (hwnd 0 if none)
//   screen                                -> {"width","height","work":{left,top,right,bottom}}
//   reg-get HKLM|HKCU SUBKEY NAME         a REG_SZ read with RegGetValueW -> {"value": text or null}
//   clipboard, clip-put                   see clipboard_commands.cpp
//   watch HWND --seconds S [--interval MS] [--timeout MS] [--count N]
//                                         every interval (1000) SendMessageTimeout(WM_NULL) with
//                                         the time-out (5000); one line per send:
//                                         {"t_ms","latency_us","answered","handles","gdi","user"}
//                                         (the window's process's handle and GUI object counts,
//                                         -1 where they cannot be read); ends early when the
//                                         window is gone, or after N sends
//   tray-remove HWND [--id N]             Shell_NotifyIcon(NIM_DELETE) of the window's icon N (default 1),
//                                         as a restarting shell loses it -> {"removed": true|false}
//   tray-held HWND [--id N]               whether the shell holds the window's icon N (default 1):
//                                         only an icon it holds takes an empty NIM_MODIFY
//                                         -> {"held": true|false}
//   broadcast NAME                        RegisterWindowMessage(NAME) posted to every top-level window,
//                                         as the shell posts "TaskbarCreated" -> {"message": N}
//   broadcast-message MSG WPARAM LPARAM   a numbered message posted to every top-level window, as the
//                                         system sends WM_POWERBROADCAST -> {"message": N}
//   unhook HHOOK                          UnhookWindowsHookEx of another program's hook, which the
//                                         program is not told of, as when Windows drops a hook that
//                                         was late -> {"unhooked": true|false, "error": N}
//   idle [--seconds S]                    a hidden window (class "LorvaneProbeIdle") and a
//                                         message loop, for a test that needs a desktop user
//                                         of its own; prints {"hwnd","pid"} at start, ends on
//                                         WM_CLOSE or after S seconds
//   run-watch EXE [ARG...] [--timeout MS] starts EXE and counts what it made, again and again
//                                         until it ends (or the time-out, 20000 ms, ends it)
//                                         -> {"ended","exit_code","elapsed_ms","windows" (most
//                                         top-level windows seen at once, shown or not),
//                                         "threads" (most threads seen at once),"samples"}
//   counts HWND                           what the window's process holds -> {"pid","handles","gdi",
//                                         "user","threads", and "handles_from","gdi_from","user_from":
//                                         the system's answer, or under Wine the system handle list,
//                                         the process's GDI handle table and its windows;
//                                         "gdi_by_type": "TYPE:COUNT ..." of the table's slots, "" on Windows}

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "clipboard_commands.h"
#include "input_commands.h"
#include "json_writer.h"
#include "object_counts.h"
#include "probe_args.h"
#include "process_watch.h"

using namespace lvprobe;

namespace {

// ---- window facts -----------------------------------------------------------------

std::string Utf8FromAnsi(const std::string& ansi) {
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), (int)ansi.size(), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), (int)ansi.size(), wide.data(), length);
  return Utf8FromWide(wide);
}

// WM_GETTEXT in UTF-16, as UTF-8: what any program reads from another
// process's window, whatever its code page. It also reaches edit controls of
// other processes; a hung window falls back to the caption the system keeps.
std::string WindowText(HWND hwnd) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &len)) {
    wchar_t buf[1024] = L"";
    GetWindowTextW(hwnd, buf, 1024);
    return Utf8FromWide(buf);
  }
  std::wstring text(len + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, len + 1, (LPARAM)text.data(), SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(std::wcslen(text.c_str()));
  return Utf8FromWide(text);
}

std::string ClassName(HWND hwnd) {
  char buf[256] = "";
  GetClassNameA(hwnd, buf, sizeof buf);
  return buf;
}

struct RegionDeleter {
  void operator()(HRGN__* rgn) const { DeleteObject(rgn); }
};
using Region = std::unique_ptr<HRGN__, RegionDeleter>;

std::string JsonRegion(HWND hwnd) {
  Region rgn(CreateRectRgn(0, 0, 0, 0));
  int type = GetWindowRgn(hwnd, rgn.get());
  if (type == ERROR) return "null";
  RECT box{};
  GetRgnBox(rgn.get(), &box);
  return JsonObject().Int("type", type).Raw("box", JsonRect(box)).Str();
}

std::string JsonAlpha(HWND hwnd) {
  BYTE alpha = 0;
  DWORD flags = 0;
  if ((GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) &&
      GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) && (flags & LWA_ALPHA))
    return std::to_string(alpha);
  return "null";
}

// Whether the process owning a window runs as 32-bit code on 64-bit Windows.
std::string JsonWow64(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return "null";
  BOOL wow64 = FALSE;
  BOOL known = IsWow64Process(process, &wow64);
  CloseHandle(process);
  return known ? (wow64 ? "true" : "false") : "null";
}

// The parent window, or 0 for a top-level window (whose parent is the desktop).
HWND TopLevelParent(HWND hwnd) {
  HWND parent = GetAncestor(hwnd, GA_PARENT);
  return parent == GetDesktopWindow() ? nullptr : parent;
}

void NeedWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) Fail("not a window: " + std::to_string(HwndId(hwnd)));
}

// ---- commands -----------------------------------------------------------------------

struct FindSpec {
  std::string prop, cls, title;
  bool any_value = true, has_title = false, visible_only = false;
  INT_PTR value = 0;

  explicit FindSpec(const Args& args) {
    prop = args.Get("--prop");
    cls = args.Get("--class");
    if (prop.empty() == cls.empty()) Usage("give exactly one of --prop NAME or --class C");
    if (args.Has("--value")) any_value = false, value = (INT_PTR)args.Int("--value", 0);
    // The command line arrives in the ANSI code page; window texts are read as UTF-8.
    if (args.Has("--title")) has_title = true, title = Utf8FromAnsi(args.Get("--title"));
    visible_only = args.Has("--visible");
  }
  bool Matches(HWND hwnd) const {
    if (visible_only && !IsWindowVisible(hwnd)) return false;
    if (!prop.empty()) {
      INT_PTR v = (INT_PTR)GetPropA(hwnd, prop.c_str());
      return any_value ? v != 0 : v == value;
    }
    if (lstrcmpiA(ClassName(hwnd).c_str(), cls.c_str()) != 0) return false;
    return !has_title || WindowText(hwnd) == title;
  }
};

std::vector<HWND> FindTopLevel(const FindSpec& spec) {
  struct Walk {
    const FindSpec* spec;
    std::vector<HWND> hits;
  } walk{&spec, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(lp);
        if (w->spec->Matches(hwnd)) w->hits.push_back(hwnd);
        return TRUE;
      },
      (LPARAM)&walk);
  return walk.hits;
}

const std::set<std::string> kFindFlags = {"--visible"};

void CmdFind(const Args& args) {
  args.Need(0, "find (--prop NAME [--value V] | --class C [--title T]) [--visible]");
  std::vector<std::string> ids;
  for (HWND hwnd : FindTopLevel(FindSpec(args))) ids.push_back(std::to_string(HwndId(hwnd)));
  Print(JsonArray(ids));
}

void CmdWaitWindow(const Args& args) {
  args.Need(0, "wait-window (--prop NAME [--value V] | --class C [--title T]) [--visible] [--timeout MS]");
  FindSpec spec(args);
  DWORD deadline = GetTickCount() + (DWORD)args.Int("--timeout", 10000);
  for (;;) {
    auto hits = FindTopLevel(spec);
    if (!hits.empty()) return Print(JsonObject().Int("hwnd", HwndId(hits.front())).Str());
    if ((LONG)(GetTickCount() - deadline) >= 0) Fail("no such window before the time-out");
    Sleep(20);
  }
}

void CmdInfo(const Args& args) {
  args.Need(1, "info HWND");
  HWND hwnd = ParseHwnd(args.words[0]);
  NeedWindow(hwnd);
  RECT rect{}, client{};
  GetWindowRect(hwnd, &rect);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  DWORD pid = 0, tid = GetWindowThreadProcessId(hwnd, &pid);
  LONG exstyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
  Print(JsonObject()
            .Int("hwnd", HwndId(hwnd))
            .Text("class", ClassName(hwnd))
            .Raw("text", JsonString(WindowText(hwnd)))
            .Int("pid", pid)
            .Int("tid", tid)
            .Int("parent", HwndId(TopLevelParent(hwnd)))
            .Int("owner", HwndId(GetWindow(hwnd, GW_OWNER)))
            .Raw("rect", JsonRect(rect))
            .Raw("client", JsonObject()
                               .Int("left", origin.x)
                               .Int("top", origin.y)
                               .Int("width", client.right)
                               .Int("height", client.bottom)
                               .Str())
            .Bool("visible", IsWindowVisible(hwnd))
            .Bool("iconic", IsIconic(hwnd))
            .Bool("enabled", IsWindowEnabled(hwnd))
            .Bool("foreground", GetForegroundWindow() == hwnd)
            .Bool("topmost", exstyle & WS_EX_TOPMOST)
            .Int("style", (DWORD)GetWindowLongA(hwnd, GWL_STYLE))
            .Int("exstyle", (DWORD)exstyle)
            .Raw("alpha", JsonAlpha(hwnd))
            .Raw("region", JsonRegion(hwnd))
            .Raw("wow64", JsonWow64(pid))
            .Str());
}

// Rect of `hwnd` in the client coordinates of `base`, as {left,top,width,height}.
std::string RectIn(HWND hwnd, HWND base) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, base, reinterpret_cast<POINT*>(&r), 2);
  return JsonObject()
      .Int("left", r.left)
      .Int("top", r.top)
      .Int("width", r.right - r.left)
      .Int("height", r.bottom - r.top)
      .Str();
}

// Item texts of a list or combo box. Asked in UTF-16: Wine hands another
// process's LB_GETTEXT / CB_GETLBTEXT back in UTF-16 even to an ANSI sender.
std::string ListItems(HWND hwnd, UINT len_msg, UINT text_msg, LRESULT count) {
  std::vector<std::string> items;
  for (LRESULT i = 0; i < count; ++i) {
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutW(hwnd, len_msg, i, 0, SMTO_ABORTIFHUNG, 2000, &len) || (LRESULT)len < 0) break;
    std::wstring text(len + 1, L'\0');
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(hwnd, text_msg, i, (LPARAM)text.data(), SMTO_ABORTIFHUNG, 2000, &ignored);
    text.resize(wcslen(text.c_str()));
    items.push_back(JsonString(Utf8FromWide(text)));
  }
  return JsonArray(items);
}

LRESULT Ask(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, 2000, &result);
  return (LRESULT)result;
}

std::string DescribeChild(HWND child, HWND top) {
  HWND parent = GetAncestor(child, GA_PARENT);
  std::string cls = ClassName(child);
  LONG style = GetWindowLongA(child, GWL_STYLE);
  JsonObject o;
  o.Int("hwnd", HwndId(child))
      .Int("parent", HwndId(parent))
      .Text("class", cls)
      .Raw("text", JsonString(WindowText(child)))
      .Int("id", GetDlgCtrlID(child))
      .Raw("rect", RectIn(child, parent))
      .Raw("rect_in_top", RectIn(child, top))
      .Bool("visible", IsWindowVisible(child))
      .Bool("style_visible", style & WS_VISIBLE)
      .Bool("enabled", IsWindowEnabled(child))
      .Int("style", (DWORD)style)
      .Int("exstyle", (DWORD)GetWindowLongA(child, GWL_EXSTYLE));
  if (!lstrcmpiA(cls.c_str(), "Button")) {
    o.Int("check", Ask(child, BM_GETCHECK));
  } else if (!lstrcmpiA(cls.c_str(), "ListBox")) {
    LRESULT count = Ask(child, LB_GETCOUNT);
    o.Int("count", count).Int("selection", Ask(child, LB_GETCURSEL));
    if (style & LBS_HASSTRINGS) o.Raw("items", ListItems(child, LB_GETTEXTLEN, LB_GETTEXT, count));
  } else if (!lstrcmpiA(cls.c_str(), "ComboBox")) {
    LRESULT count = Ask(child, CB_GETCOUNT);
    o.Int("count", count)
        .Int("selection", Ask(child, CB_GETCURSEL))
        .Raw("items", ListItems(child, CB_GETLBTEXTLEN, CB_GETLBTEXT, count));
  }
  return o.Str();
}

void CmdChildren(const Args& args) {
  args.Need(1, "children HWND");
  HWND top = ParseHwnd(args.words[0]);
  NeedWindow(top);
  std::vector<HWND> kids;
  EnumChildWindows(
      top,
      [](HWND hwnd, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
        return TRUE;
      },
      (LPARAM)&kids);
  std::vector<std::string> items;
  items.reserve(kids.size());
  for (HWND child : kids) items.push_back(DescribeChild(child, top));
  Print(JsonArray(items));
}

void CmdPostOrSend(const Args& args, bool send) {
  args.Need(4, send ? "send HWND MSG WPARAM LPARAM [--timeout MS]" : "post HWND MSG WPARAM LPARAM");
  HWND hwnd = ParseHwnd(args.words[0]);
  NeedWindow(hwnd);
  UINT msg = (UINT)ParseInt(args.words[1], "message");
  WPARAM wp = (WPARAM)ParseInt(args.words[2], "wparam");
  LPARAM lp = (LPARAM)ParseInt(args.words[3], "lparam");
  if (!send) {
    if (!PostMessageA(hwnd, msg, wp, lp)) Fail("PostMessage failed, error " + std::to_string(GetLastError()));
    return Print(JsonObject().Bool("posted", true).Str());
  }
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, (UINT)args.Int("--timeout", 5000), &result))
    Fail("SendMessage timed out or failed, error " + std::to_string(GetLastError()));
  Print(JsonObject().Int("result", (long long)(LRESULT)result).Str());
}

struct HandleCloser {
  void operator()(void* h) const { CloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// A drop made in this process is garbage to the receiver, so the DROPFILES
// block is written into the target's memory; the receiver's DragFinish owns it.
void CmdDrop(const Args& args) {
  if (args.words.size() < 4) Usage("usage: lvprobe drop HWND X Y FILE...");
  HWND hwnd = ParseHwnd(args.words[0]);
  NeedWindow(hwnd);
  DROPFILES header{};
  header.pFiles = sizeof header;
  header.pt = {(LONG)ParseInt(args.words[1], "x"), (LONG)ParseInt(args.words[2], "y")};
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  for (size_t i = 3; i < args.words.size(); ++i) block += args.words[i] + '\0';
  block += '\0';

  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  Handle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid));
  if (!process) Fail("cannot open process " + std::to_string(pid));
  void* remote = VirtualAllocEx(process.get(), nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process.get(), remote, block.data(), block.size(), nullptr))
    Fail("cannot write the file list into process " + std::to_string(pid));
  if (!PostMessageA(hwnd, WM_DROPFILES, (WPARAM)remote, 0)) Fail("PostMessage(WM_DROPFILES) failed");
  Print(JsonObject().Bool("posted", true).Str());
}

void CmdRegGet(const Args& args) {
  args.Need(3, "reg-get HKLM|HKCU SUBKEY NAME");
  const HKEY root = args.words[0] == "HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const std::wstring subkey(args.words[1].begin(), args.words[1].end());  // ASCII key and value names
  const std::wstring name(args.words[2].begin(), args.words[2].end());
  wchar_t data[4096] = {};
  DWORD size = sizeof data;
  const bool found =
      RegGetValueW(root, subkey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) == ERROR_SUCCESS;
  Print(JsonObject().Raw("value", found ? JsonString(Utf8FromWide(data)) : "null").Str());
}

void CmdForeground(const Args& args) {
  args.Need(0, "foreground");
  HWND hwnd = GetForegroundWindow();
  Print(JsonObject()
            .Int("hwnd", HwndId(hwnd))
            .Text("class", hwnd ? ClassName(hwnd) : "")
            .Raw("text", JsonString(hwnd ? WindowText(hwnd) : ""))
            .Str());
}

void CmdScreen(const Args& args) {
  args.Need(0, "screen");
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  Print(JsonObject()
            .Int("width", GetSystemMetrics(SM_CXSCREEN))
            .Int("height", GetSystemMetrics(SM_CYSCREEN))
            .Raw("work", JsonRect(work))
            .Str());
}

void CmdTrayRemove(const Args& args) {
  args.Need(1, "tray-remove HWND [--id N]");
  NOTIFYICONDATAA icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = ParseHwnd(args.words[0]);
  icon.uID = (UINT)args.Int("--id", 1);
  Print(JsonObject().Bool("removed", Shell_NotifyIconA(NIM_DELETE, &icon) != FALSE).Str());
}

void CmdTrayHeld(const Args& args) {
  args.Need(1, "tray-held HWND [--id N]");
  NOTIFYICONDATAA icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = ParseHwnd(args.words[0]);
  icon.uID = (UINT)args.Int("--id", 1);
  Print(JsonObject().Bool("held", Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE).Str());
}

void CmdBroadcast(const Args& args) {
  args.Need(1, "broadcast NAME");
  const UINT message = RegisterWindowMessageA(args.words[0].c_str());
  if (!message) Fail("RegisterWindowMessage failed");
  if (!PostMessageA(HWND_BROADCAST, message, 0, 0)) Fail("PostMessage(HWND_BROADCAST) failed");
  Print(JsonObject().Int("message", message).Str());
}

void CmdBroadcastMessage(const Args& args) {
  args.Need(3, "broadcast-message MSG WPARAM LPARAM");
  const UINT message = (UINT)ParseInt(args.words[0], "message");
  if (!PostMessageA(HWND_BROADCAST, message, (WPARAM)ParseInt(args.words[1], "wparam"),
                    (LPARAM)ParseInt(args.words[2], "lparam")))
    Fail("PostMessage(HWND_BROADCAST) failed, error " + std::to_string(GetLastError()));
  Print(JsonObject().Int("message", message).Str());
}

void CmdUnhook(const Args& args) {
  args.Need(1, "unhook HHOOK");
  const bool unhooked = UnhookWindowsHookEx(reinterpret_cast<HHOOK>(ParseInt(args.words[0], "hook")));
  Print(JsonObject().Bool("unhooked", unhooked).Int("error", unhooked ? 0 : GetLastError()).Str());
}

LRESULT CALLBACK IdleProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void CmdIdle(const Args& args) {
  args.Need(0, "idle [--seconds S]");
  WNDCLASSA wc{};
  wc.lpfnWndProc = IdleProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "LorvaneProbeIdle";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr,
                              nullptr, wc.hInstance, nullptr);
  if (!hwnd) Fail("CreateWindow failed");
  if (args.Has("--seconds")) SetTimer(hwnd, 1, (UINT)(args.Int("--seconds", 0) * 1000), nullptr);
  Print(JsonObject().Int("hwnd", HwndId(hwnd)).Int("pid", GetCurrentProcessId()).Str());
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
}

// Whether the window answers, how fast, and what its process holds.
void CmdWatch(const Args& args) {
  args.Need(1, "watch HWND --seconds S [--interval MS] [--timeout MS] [--count N]");
  HWND hwnd = ParseHwnd(args.words[0]);
  NeedWindow(hwnd);
  const long long seconds = args.Int("--seconds", 60), interval = args.Int("--interval", 1000);
  const UINT timeout = (UINT)args.Int("--timeout", 5000);
  long long left = args.Int("--count", -1);  // negative: no limit
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  Handle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid));
  LARGE_INTEGER frequency, start, before, after;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (;;) {
    QueryPerformanceCounter(&before);
    if ((before.QuadPart - start.QuadPart) / frequency.QuadPart >= seconds || !IsWindow(hwnd)) return;
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeout, &result) != 0;
    QueryPerformanceCounter(&after);
    // Wine answers 0 here. Its system handle list has the figure, but reading
    // it while other Wine processes start made some of them end at once with
    // no output, so it is not read.
    DWORD handles = 0;
    const bool counted = process && GetProcessHandleCount(process.get(), &handles) && handles > 0;
    Print(JsonObject()
              .Int("t_ms", (before.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart)
              .Int("latency_us", (after.QuadPart - before.QuadPart) * 1000000 / frequency.QuadPart)
              .Bool("answered", answered)
              .Int("handles", counted ? (long long)handles : -1)
              .Int("gdi", process ? (long long)GetGuiResources(process.get(), GR_GDIOBJECTS) : -1)
              .Int("user", process ? (long long)GetGuiResources(process.get(), GR_USEROBJECTS) : -1)
              .Str());
    if (left > 0 && --left == 0) return;
    const long long spent = (after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart;
    if (spent < interval) Sleep((DWORD)(interval - spent));
  }
}

struct Command {
  const char* name;
  void (*run)(const Args&);
  std::set<std::string> flags;
};

const Command kCommands[] = {
    {"find", CmdFind, kFindFlags},
    {"wait-window", CmdWaitWindow, kFindFlags},
    {"info", CmdInfo, {}},
    {"children", CmdChildren, {}},
    {"key", CmdKey, {}},
    {"keys", CmdKeys, {}},
    {"move", CmdMove, {}},
    {"click", CmdClick, {"--double"}},
    {"drag", CmdDrag, {}},
    {"drag-watch", CmdDragWatch, {}},
    {"hover", CmdHover, {}},
    {"move-time", CmdMoveTime, {}},
    {"sleeping-hook", CmdSleepingHook, {}},
    {"post", [](const Args& a) { CmdPostOrSend(a, false); }, {}},
    {"send", [](const Args& a) { CmdPostOrSend(a, true); }, {}},
    {"drop", CmdDrop, {}},
    {"foreground", CmdForeground, {}},
    {"reg-get", CmdRegGet, {}},
    {"screen", CmdScreen, {}},
    {"tray-remove", CmdTrayRemove, {}},
    {"tray-held", CmdTrayHeld, {}},
    {"broadcast", CmdBroadcast, {}},
    {"broadcast-message", CmdBroadcastMessage, {}},
    {"unhook", CmdUnhook, {}},
    {"idle", CmdIdle, {}},
    {"watch", CmdWatch, {}},
    {"clipboard", CmdClipboard, {}},
    {"clip-put", CmdClipPut, {}},
    {"run-watch", CmdRunWatch, {}},
    {"counts", CmdCounts, {}},
};

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  try {
    if (argc < 2) Usage("usage: lvprobe COMMAND ... (see the top of lvprobe.cpp)");
    for (const Command& c : kCommands) {
      if (std::strcmp(argv[1], c.name) == 0) {
        c.run(Args(argc, argv, 2, c.flags));
        return 0;
      }
    }
    Usage(std::string("unknown command: ") + argv[1]);
  } catch (const Failure& f) {
    std::fprintf(stderr, "lvprobe: %s\n", f.message.c_str());
    return f.exit_code;
  }
}
