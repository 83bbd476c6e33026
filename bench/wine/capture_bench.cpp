// Selection capture under Wine, timed:
//   hook     the mouse hook's handling of a gesture's release, which must
//            return at once: asking the capture worker for a capture, and
//            dropping a gesture while a capture runs (µs)
//   capture  one whole capture from an edit field in front: settle, save
//            the clipboard (text, a 256 × 256 picture, a private format),
//            Ctrl+C, settle, read, put back (ms; 200 of them are the settles)
//
//   lorvane_capture_bench [N]      N gestures and N captures (default 50)

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "toolkit/win_handles.h"
#include "translate/capture_worker.h"
#include "translate/selection_capture.h"
#include "translate/selection_hook.h"
#include "translate/win_capture_system.h"
#include "translate/win_clipboard.h"

using namespace lorvane;
using Clock = std::chrono::steady_clock;

namespace {

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void Report(const char* what, std::vector<double> samples, const char* unit) {
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) { return samples[static_cast<std::size_t>(q * (samples.size() - 1))]; };
  std::printf("%-44s n=%zu median %.1f %s, p90 %.1f, max %.1f\n", what, samples.size(), at(0.5), unit, at(0.9),
              samples.back());
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The hook's part of a gesture: the press, which asks the window under it
// what lies there without waiting for the answer, and the release; then the
// request the popup makes of the capture worker for a gesture, running and
// dropped while a capture runs.
void HookReleases(int n) {
  std::atomic<bool> hold{false};
  CaptureWorker worker([&] {
    while (hold) Sleep(1);
  });
  SelectionHook hook([&] { return worker.Request(); });
  std::vector<double> pressed, released, started, dropped;
  for (int i = 0; i < n; ++i) {
    auto begin = Clock::now();
    hook.OnMouseEvent(WM_LBUTTONDOWN, POINT{10, 10});
    pressed.push_back(Micros(Clock::now() - begin));
    Pump();  // the hit test's answer
    begin = Clock::now();
    hook.OnMouseEvent(WM_LBUTTONUP, POINT{20, 10});
    released.push_back(Micros(Clock::now() - begin));
    hold = true;
    begin = Clock::now();
    worker.Request();
    started.push_back(Micros(Clock::now() - begin));
    begin = Clock::now();
    worker.Request();
    dropped.push_back(Micros(Clock::now() - begin));
    hold = false;
    worker.WaitIdle();
  }
  Report("hook: press, asking what lies under it", pressed, "us");
  Report("hook: release", released, "us");
  Report("worker: request that starts a capture", started, "us");
  Report("worker: request dropped while a capture runs", dropped, "us");
}

void FillClipboard(HWND owner) {
  while (!OpenClipboard(owner)) Sleep(5);
  EmptyClipboard();
  const char text[] = "the user's text";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
  std::memcpy(GlobalLock(block), text, sizeof(text));
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  WindowDc screen(nullptr);
  SetClipboardData(CF_BITMAP, CreateCompatibleBitmap(screen.get(), 256, 256));
  HGLOBAL mine = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4096);
  SetClipboardData(RegisterClipboardFormatA("Lorvane Bench Private"), mine);
  CloseClipboard();
}

void Captures(int n) {
  UniqueWindow edit(CreateWindowExA(WS_EX_TOPMOST, "EDIT", "hello world", WS_POPUP | WS_VISIBLE | WS_BORDER, 200, 200,
                                    300, 30, nullptr, nullptr, nullptr, nullptr));
  UniqueWindow owner(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  SetForegroundWindow(edit.get());
  SetFocus(edit.get());
  std::vector<double> whole;
  int taken = 0;
  for (int i = 0; i < n; ++i) {
    FillClipboard(owner.get());
    SendMessageA(edit.get(), EM_SETSEL, 6, 11);
    std::atomic<bool> done{false};
    std::optional<std::string> text;
    const auto begin = Clock::now();
    std::thread worker([&] {
      WinClipboard clipboard(owner.get());
      WinCaptureSystem system;
      text = CaptureSelection(clipboard, system);
      done = true;
    });
    while (!done) {
      Pump();
      Sleep(1);
    }
    whole.push_back(Micros(Clock::now() - begin) / 1000);
    worker.join();
    taken += text == "world";
  }
  Report("capture: whole, settles included", whole, "ms");
  std::printf("capture: %d of %d took the selected word\n", taken, n);
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  HookReleases(n);
  Captures(n);
  return 0;
}
