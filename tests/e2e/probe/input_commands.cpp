// Keys and mouse input of lvprobe.
#include "input_commands.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "json_writer.h"

namespace lvprobe {

namespace {

// Wall-clock time as Unix epoch microseconds, comparable with Linux timestamps.
long long EpochMicros() {
  using PreciseTime = VOID(WINAPI*)(LPFILETIME);
  static auto precise = reinterpret_cast<PreciseTime>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
  FILETIME ft{};
  if (precise)
    precise(&ft);
  else
    GetSystemTimeAsFileTime(&ft);
  ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
  return (long long)((t.QuadPart - 116444736000000000ULL) / 10);
}

// MapVirtualKey loads the keyboard layout on first use (~55 ms under Wine), so
// inputs are built before any timestamp is taken.
INPUT KeyInput(WORD vk, bool up) {
  static const std::set<WORD> extended = {VK_PRIOR,    VK_NEXT,  VK_END,    VK_HOME,   VK_LEFT,   VK_UP,
                                          VK_RIGHT,    VK_DOWN,  VK_INSERT, VK_DELETE, VK_DIVIDE, VK_NUMLOCK,
                                          VK_RCONTROL, VK_RMENU, VK_LWIN,   VK_RWIN,   VK_APPS};
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = (WORD)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended.count(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

void Send(INPUT in) {
  if (SendInput(1, &in, sizeof in) != 1) Fail("SendInput failed, error " + std::to_string(GetLastError()));
}

// Held long enough that a 10 ms GetAsyncKeyState poll under Wine sees the press.
std::string PressKey(WORD vk, DWORD hold_ms) {
  INPUT down = KeyInput(vk, false), up = KeyInput(vk, true);
  long long down_us = EpochMicros();
  Send(down);
  Sleep(hold_ms);
  long long up_us = EpochMicros();
  Send(up);
  return JsonObject().Int("vk", vk).Int("down_us", down_us).Int("up_us", up_us).Str();
}

}  // namespace

void CmdKey(const Args& args) {
  args.Need(1, "key VK [--hold MS]");
  Print(PressKey(ParseVk(args.words[0]), (DWORD)args.Int("--hold", 100)));
}

namespace {

// Presses that start every `every` ms, each held `hold` ms, so they may
// overlap as a typist's do: key-downs and key-ups go out in time order.
std::vector<std::string> OverlappingPresses(const std::vector<WORD>& vks, DWORD hold, DWORD every) {
  struct Event {
    DWORD at;
    size_t press;
    bool up;
  };
  std::vector<Event> events;
  for (size_t i = 0; i < vks.size(); ++i) {
    events.push_back({(DWORD)i * every, i, false});
    events.push_back({(DWORD)i * every + hold, i, true});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  std::vector<INPUT> downs, ups;
  for (WORD vk : vks) downs.push_back(KeyInput(vk, false)), ups.push_back(KeyInput(vk, true));
  std::vector<long long> down_us(vks.size()), up_us(vks.size());
  const ULONGLONG start = GetTickCount64();
  for (const Event& e : events) {
    const ULONGLONG due = start + e.at;
    while (GetTickCount64() < due) Sleep(1);
    (e.up ? up_us : down_us)[e.press] = EpochMicros();
    Send(e.up ? ups[e.press] : downs[e.press]);
  }
  std::vector<std::string> presses;
  for (size_t i = 0; i < vks.size(); ++i)
    presses.push_back(JsonObject().Int("vk", vks[i]).Int("down_us", down_us[i]).Int("up_us", up_us[i]).Str());
  return presses;
}

}  // namespace

void CmdKeys(const Args& args) {
  args.Need(1, "keys VK1,VK2,... [--hold MS] [--gap MS | --every MS]");
  std::vector<WORD> vks;
  std::string list = args.words[0];
  for (size_t start = 0; start <= list.size();) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    vks.push_back(ParseVk(list.substr(start, comma - start)));
    start = comma + 1;
  }
  DWORD hold = (DWORD)args.Int("--hold", 100), gap = (DWORD)args.Int("--gap", 100);
  if (const DWORD every = (DWORD)args.Int("--every", 0)) {
    Print(JsonArray(OverlappingPresses(vks, hold, every)));
    return;
  }
  std::vector<std::string> presses;
  for (size_t i = 0; i < vks.size(); ++i) {
    if (i) Sleep(gap);
    presses.push_back(PressKey(vks[i], hold));
  }
  Print(JsonArray(presses));
}

namespace {

// Every mouse input carries its absolute position, so buttons land where asked.
void SendMouse(DWORD flags, int x, int y) {
  // 0..65535 across the virtual screen, rounded up so that dx * width / 65536 lands on x.
  int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
  int vw = GetSystemMetrics(SM_CXVIRTUALSCREEN), vh = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = (LONG)(((long long)(x - vx) * 65536 + vw - 1) / vw);
  in.mi.dy = (LONG)(((long long)(y - vy) * 65536 + vh - 1) / vh);
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  Send(in);
}

bool CursorAt(int x, int y) {
  POINT p{};
  GetCursorPos(&p);
  return p.x == x && p.y == y;
}

// Under Wine the X server's report of an earlier pointer warp (made by a probe
// that has already ended) can arrive after a new move and pull the cursor
// back, so the move is repeated until the cursor stays at the target.
void MoveTo(int x, int y) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    SendMouse(0, x, y);
    Sleep(10);
    if (CursorAt(x, y)) {
      Sleep(20);
      if (CursorAt(x, y)) return;
    }
  }
}

std::string JsonCursor() {
  POINT p{};
  GetCursorPos(&p);
  return JsonObject().Raw("cursor", JsonObject().Int("x", p.x).Int("y", p.y).Str()).Str();
}

struct Button {
  DWORD down, up;
};

Button ParseButton(const Args& args) {
  std::string name = args.Get("--button", "left");
  if (name == "left") return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  if (name == "right") return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
  Usage("--button is left or right, not " + name);
}

}  // namespace

void CmdMove(const Args& args) {
  args.Need(2, "move X Y");
  MoveTo((int)ParseInt(args.words[0], "x"), (int)ParseInt(args.words[1], "y"));
  Print(JsonCursor());
}

void CmdClick(const Args& args) {
  args.Need(2, "click X Y [--button left|right] [--double] [--hold MS]");
  Button button = ParseButton(args);
  DWORD hold = (DWORD)args.Int("--hold", 30);
  int x = (int)ParseInt(args.words[0], "x"), y = (int)ParseInt(args.words[1], "y");
  MoveTo(x, y);
  int clicks = args.Has("--double") ? 2 : 1;
  for (int i = 0; i < clicks; ++i) {
    if (i) Sleep(60);
    SendMouse(button.down, x, y);
    Sleep(hold);
    SendMouse(button.up, x, y);
  }
  Print(JsonCursor());
}

namespace {

// A press at the first point, `steps` moves step_ms apart to the second and
// the release there, as a user's drag across a selection.
struct DragPath {
  Button button;
  int x1, y1, x2, y2, steps;
  DWORD step_ms;

  // From the first four words and --button, --steps, --step-ms.
  explicit DragPath(const Args& args)
      : button(ParseButton(args)),
        x1((int)ParseInt(args.words[0], "x1")),
        y1((int)ParseInt(args.words[1], "y1")),
        x2((int)ParseInt(args.words[2], "x2")),
        y2((int)ParseInt(args.words[3], "y2")),
        steps((int)args.Int("--steps", 10)),
        step_ms((DWORD)args.Int("--step-ms", 15)) {
    if (steps < 1) Usage("--steps must be at least 1");
  }
  void Run() const {
    MoveTo(x1, y1);
    SendMouse(button.down, x1, y1);
    for (int i = 1; i <= steps; ++i) {
      Sleep(step_ms);
      SendMouse(0, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    }
    MoveTo(x2, y2);
    SendMouse(button.up, x2, y2);
  }
};

}  // namespace

void CmdDrag(const Args& args) {
  args.Need(4, "drag X1 Y1 X2 Y2 [--button left|right] [--steps N] [--step-ms MS] [--repeat N] [--gap MS]");
  DragPath drag(args);
  int repeat = (int)args.Int("--repeat", 1);
  DWORD gap = (DWORD)args.Int("--gap", 0);
  if (repeat < 1) Usage("--repeat must be at least 1");
  for (int n = 0; n < repeat; ++n) {
    if (n) Sleep(gap);
    drag.Run();
  }
  Print(JsonCursor());
}

namespace {

// The text of another process's window (an edit control too), read in UTF-16;
// false when the window does not answer in time.
bool ReadText(HWND hwnd, std::wstring* text) {
  wchar_t buf[512] = L"";
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, (LPARAM)buf, SMTO_ABORTIFHUNG, 1000, &copied)) return false;
  *text = buf;
  return true;
}

std::string JsonMs(double ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", ms);
  return buf;
}

}  // namespace

// A drag, then the window's text read every interval until it is TEXT: the
// time from the release to the read that saw it, in one process, since
// starting a probe per read costs about 100 ms under Wine. The text appeared
// between the last read that missed it (last_miss_ms) and elapsed_ms.
void CmdDragWatch(const Args& args) {
  args.Need(6, "drag-watch X1 Y1 X2 Y2 HWND TEXT [--steps N] [--step-ms MS] [--interval MS] [--timeout MS]");
  DragPath drag(args);
  HWND box = ParseHwnd(args.words[4]);
  if (!IsWindow(box)) Fail("not a window: " + args.words[4]);
  const std::string& ansi = args.words[5];  // the command line arrives in the ANSI code page
  std::wstring wanted(MultiByteToWideChar(CP_ACP, 0, ansi.data(), (int)ansi.size(), nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), (int)ansi.size(), wanted.data(), (int)wanted.size());
  const DWORD interval = (DWORD)args.Int("--interval", 2);
  const double timeout_ms = (double)args.Int("--timeout", 5000);

  LARGE_INTEGER frequency, released, now;
  QueryPerformanceFrequency(&frequency);
  drag.Run();
  QueryPerformanceCounter(&released);
  const long long released_us = EpochMicros();
  auto since_release = [&] {
    QueryPerformanceCounter(&now);
    return (now.QuadPart - released.QuadPart) * 1000.0 / frequency.QuadPart;
  };
  std::wstring text;
  double last_miss = 0, elapsed = 0;
  long long reads = 0;
  bool shown = false;
  for (;;) {
    const bool answered = ReadText(box, &text);
    elapsed = since_release();
    ++reads;
    if (answered && text == wanted) {
      shown = true;
      break;
    }
    last_miss = elapsed;
    if (elapsed >= timeout_ms) break;
    Sleep(interval);
  }
  Print(JsonObject()
            .Bool("shown", shown)
            .Raw("elapsed_ms", shown ? JsonMs(elapsed) : "null")
            .Raw("last_miss_ms", JsonMs(last_miss))
            .Int("reads", reads)
            .Int("released_us", released_us)
            .Raw("text", JsonString(Utf8FromWide(text)))
            .Str());
}

void CmdHover(const Args& args) {
  args.Need(4, "hover X1 Y1 X2 Y2 [--repeat N] [--gap MS]");
  int x1 = (int)ParseInt(args.words[0], "x1"), y1 = (int)ParseInt(args.words[1], "y1");
  int x2 = (int)ParseInt(args.words[2], "x2"), y2 = (int)ParseInt(args.words[3], "y2");
  int repeat = (int)args.Int("--repeat", 1);
  DWORD gap = (DWORD)args.Int("--gap", 30);
  if (repeat < 1) Usage("--repeat must be at least 1");
  for (int n = 0; n < repeat; ++n) {
    MoveTo(x1, y1);
    Sleep(gap);
    MoveTo(x2, y2);
    Sleep(gap);
  }
  Print(JsonObject().Raw("cursor", JsonObject().Int("x", x2).Int("y", y2).Str()).Int("moves", 2LL * repeat).Str());
}

// How long each mouse move is held up: SendInput returns only once every
// low-level mouse hook of the desktop has answered the move, so its duration
// is the longest answer.
void CmdMoveTime(const Args& args) {
  args.Need(0, "move-time [--ms DURATION] [--gap MS]");
  const long long duration_ms = args.Int("--ms", 1000);
  const DWORD gap = (DWORD)args.Int("--gap", 5);
  LARGE_INTEGER frequency, start, before, after;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  std::vector<double> held;
  for (int i = 0;; ++i) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = (i % 2) ? 1 : -1;  // one pixel to and fro, relative
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    QueryPerformanceCounter(&before);
    Send(in);
    QueryPerformanceCounter(&after);
    held.push_back((after.QuadPart - before.QuadPart) * 1000.0 / frequency.QuadPart);
    if ((after.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart >= duration_ms) break;
    Sleep(gap);
  }
  std::vector<double> sorted = held;
  std::sort(sorted.begin(), sorted.end());
  Print(JsonObject()
            .Int("moves", (long long)held.size())
            .Raw("median_ms", std::to_string(sorted[sorted.size() / 2]))
            .Raw("p90_ms", std::to_string(sorted[sorted.size() * 90 / 100]))
            .Raw("worst_ms", std::to_string(sorted.back()))
            .Str());
}

// A low-level mouse hook that sleeps on every event, as a stuck program's
// would: runs until the process is ended.
void CmdSleepingHook(const Args& args) {
  args.Need(1, "sleeping-hook MS");
  static DWORD sleep_ms = (DWORD)ParseInt(args.words[0], "ms");
  HHOOK hook = SetWindowsHookExA(
      WH_MOUSE_LL,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        Sleep(sleep_ms);
        return CallNextHookEx(nullptr, code, w, l);
      },
      GetModuleHandleA(nullptr), 0);
  if (!hook) Fail("SetWindowsHookEx failed");
  Print(JsonObject().Bool("hooked", true).Str());
  fflush(stdout);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
}

}  // namespace lvprobe
