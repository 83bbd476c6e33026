// refplayer: the smallest program that plays a WAV per key press - a 10 ms
// timer polls GetAsyncKeyState and each fresh press starts the file with
// PlaySoundA(SND_FILENAME | SND_ASYNC) - so its key-down -> audible latency
// under Wine is the floor the gadget's is compared with, in the same run.
//
//   refplayer VK FILE [--seconds S]
//
// VK is a virtual-key code (decimal or 0x-hex), FILE a WAV. The hidden window
// has the class "LorvaneRefPlayer"; the program ends with exit code 0 on
// WM_CLOSE or after S seconds, and with 2 on bad arguments.

#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT_PTR kEndTimer = 2;

struct Player {
  int vk = 0;
  std::string file;
};

LRESULT CALLBACK PlayerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* player = reinterpret_cast<Player*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_TIMER:
      if (wp == kEndTimer) {
        DestroyWindow(hwnd);
      } else if (player && GetAsyncKeyState(player->vk) == -32767) {  // 0x8001: down, newly pressed
        PlaySoundA(player->file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
      }
      return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool ParseArgs(int argc, char** argv, Player& player, long& seconds) {
  if (argc != 3 && argc != 5) return false;
  char* end = nullptr;
  player.vk = (int)std::strtol(argv[1], &end, 0);
  if (*end || player.vk < 1 || player.vk > 254) return false;
  player.file = argv[2];
  if (argc == 5) {
    if (std::strcmp(argv[3], "--seconds") != 0) return false;
    seconds = std::strtol(argv[4], &end, 0);
    if (*end || seconds < 1) return false;
  }
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Player player;
  long seconds = 0;
  if (!ParseArgs(__argc, __argv, player, seconds)) return 2;

  WNDCLASSA wc{};
  wc.lpfnWndProc = PlayerProc;
  wc.hInstance = instance;
  wc.lpszClassName = "LorvaneRefPlayer";
  RegisterClassA(&wc);
  HWND hwnd =
      CreateWindowExA(0, wc.lpszClassName, "refplayer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)&player);
  GetAsyncKeyState(player.vk);  // forget any press from before the start
  SetTimer(hwnd, kPollTimer, 10, nullptr);
  if (seconds) SetTimer(hwnd, kEndTimer, (UINT)(seconds * 1000), nullptr);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
