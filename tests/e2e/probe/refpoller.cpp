// refpoller: the smallest program that does what the gadget does per key
// press - a 10 ms timer polls GetAsyncKeyState and each fresh press opens a
// file, or with --play starts it with PlaySoundA(SND_FILENAME | SND_ASYNC) -
// so its key-down -> file-open (or -> audible) latency under Wine is the floor
// the gadget's latency is compared with, measured in the same run.
//
//   refpoller VK FILE [--seconds S] [--play]
//   refpoller --every-key [--seconds S]
//
// VK is a virtual-key code (decimal or 0x-hex). Without --play, FILE is opened
// for reading and closed again at every fresh press; with it, FILE is a WAV
// played at every fresh press. With --every-key it is the other program a
// user may run beside the gadget (a game, an overlay, a macro tool): it reads
// the state of every key every millisecond, and so takes the shared
// "pressed since the last call" bit from whoever reads it after. The hidden
// window has the class "LorvaneRefPoller"; the program ends with exit code 0
// on WM_CLOSE or after S seconds, and with 2 on bad arguments.

#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT_PTR kEndTimer = 2;

struct Poller {
  int vk = 0;
  std::string file;
  bool play = false;
  bool everyKey = false;
};

// Opening is the observable event (an inotify IN_OPEN on the Linux side).
void TouchFile(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

void OnPress(const Poller& poller) {
  if (poller.play)
    PlaySoundA(poller.file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
  else
    TouchFile(poller.file);
}

LRESULT CALLBACK PollerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* poller = reinterpret_cast<Poller*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_TIMER:
      if (wp == kEndTimer) {
        DestroyWindow(hwnd);
      } else if (poller && GetAsyncKeyState(poller->vk) == -32767) {  // 0x8001: down, newly pressed
        OnPress(*poller);
      }
      return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool ParseArgs(int argc, char** argv, Poller& poller, long& seconds) {
  char* end = nullptr;
  int first = 3;
  if (argc >= 2 && std::strcmp(argv[1], "--every-key") == 0) {
    poller.everyKey = true;
    first = 2;
  } else {
    if (argc < 3) return false;
    poller.vk = (int)std::strtol(argv[1], &end, 0);
    if (*end || poller.vk < 1 || poller.vk > 254) return false;
    poller.file = argv[2];
  }
  for (int i = first; i < argc; ++i) {
    if (!poller.everyKey && std::strcmp(argv[i], "--play") == 0) {
      poller.play = true;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::strtol(argv[++i], &end, 0);
      if (*end || seconds < 1) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Every key's state, every millisecond, until the window goes.
void ReadEveryKey() {
  timeBeginPeriod(1);
  MSG msg;
  while (true) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        timeEndPeriod(1);
        return;
      }
      DispatchMessageA(&msg);
    }
    for (int vk = 1; vk < 255; ++vk) GetAsyncKeyState(vk);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Poller poller;
  long seconds = 0;
  if (!ParseArgs(__argc, __argv, poller, seconds)) return 2;

  WNDCLASSA wc{};
  wc.lpfnWndProc = PollerProc;
  wc.hInstance = instance;
  wc.lpszClassName = "LorvaneRefPoller";
  RegisterClassA(&wc);
  HWND hwnd =
      CreateWindowExA(0, wc.lpszClassName, "refpoller", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)&poller);
  if (seconds) SetTimer(hwnd, kEndTimer, (UINT)(seconds * 1000), nullptr);
  if (poller.everyKey) {
    ReadEveryKey();
    return 0;
  }
  GetAsyncKeyState(poller.vk);  // forget any press from before the start
  SetTimer(hwnd, kPollTimer, 10, nullptr);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
