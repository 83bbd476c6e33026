// In-process costs of the way from key to sound under Wine:
//   keystroke   poll tick that sees a key → play request (µs), spectrum off
//   first-sample
//               a sound started → its first samples mixed into a block for
//               waveOut, on the gadget's mixer and device thread (needs a
//               sound device: bench/first_sample.py runs it beside one)
//   spectrum    one keystroke's bar moves applied and painted on the real
//               controls, a sinking step, and the UI thread's busy share at
//               15 keys per second
//   snow [cheaper|bands|singles]
//               one StepAllFlakes of 300 flakes on the real screen DC, over
//               1000 steps (median, p99, worst), reading as the gadget does
//               (the cheaper way so far) or always bands or single pixels
//   soak M      M minutes idle, then M minutes of synthetic typing, with the
//               thread, handle and GDI object counts before and after
//   memory      a line as each of the gadget's owners comes in: the window
//               with its controls and faces, the parts, the start, the popup
//               of 划词(Q), the random-music lists, a snow run; read by
//               bench/soak_watch.py (labels in ASCII: the output goes to a
//               terminal of any code page)
#include <windows.h>

#include <algorithm>
#include <numeric>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gadget.h"
#include "keysound/sound_mixer.h"
#include "keysound/wave_output.h"
#include "snow/screen_dc.h"
#include "snow/snow_field.h"
#include "toolkit/load_dialog.h"
#include "toolkit/win_handles.h"

using namespace lorvane;

namespace {

double NowMicros() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Stats {
  double median, p99, mean;
};

Stats Summarize(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], sum / static_cast<double>(samples.size())};
}

void Report(const char* what, const Stats& s) {
  std::printf("%-52s median %8.2f us   p99 %8.2f us   mean %8.2f us\n", what, s.median, s.p99, s.mean);
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The real key states, except that A always reads as freshly pressed.
class KeyAPressed final : public KeyStateSource {
 public:
  short Query(int vk) override {
    const short real = GetAsyncKeyState(vk);
    return vk == 'A' ? static_cast<short>(-32767) : real;
  }
};

// Notes when the play request is made, then makes it.
class StampingPlayer final : public SoundPlayer {
 public:
  void Play(const wchar_t* path) override {
    stamp = NowMicros();
    real.Play(path);
    playDone = NowMicros();
  }
  MixingPlayer real;
  double stamp = 0, playDone = 0;
};

// The real gadget, wired as it starts, whose way from key to sound reads keys and
// plays through player. The bench drives the key tick itself.
struct StartedGadget {
  std::unique_ptr<Gadget> gadget;
  StartedGadget(KeyStateSource& keys, SoundPlayer& player)
      : gadget(Gadget::Make(GetModuleHandleA(nullptr), {.keys = &keys, .player = &player})) {
    if (!gadget) return;
    gadget->Start({"LorvaneBench-0000-0000-0000-000000000000", 0xB0B0u});
    ui().获取键盘代码时钟.SetInterval(0);
    gadget->Show();
    Pump();
  }
  GadgetParts parts() { return gadget->parts(); }
  MainControls& ui() { return parts().window.ui(); }
};

// A 2 ms sound is used up by the one Mix call that takes it, so the moment
// the mixer's voice count drops back is the moment its first samples went
// into a block, right before that block is queued on the device.
double StartToFirstSample(SoundMixer& mixer, std::mutex& lock, WaveOutput& output,
                          const std::shared_ptr<const MixSound>& blip) {
  std::size_t before = 0;
  const double start = NowMicros();
  {
    std::lock_guard<std::mutex> hold(lock);
    before = mixer.Voices();
    mixer.Start(blip);
  }
  output.Wake();
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(lock);
      if (mixer.Voices() <= before) return NowMicros() - start;
    }
    if (NowMicros() - start > 2e6) return -1;
    SwitchToThread();
  }
}

int FirstSample() {
  if (waveOutGetNumDevs() == 0) {
    std::fprintf(stderr, "no sound device\n");
    return 1;
  }
  SoundMixer mixer;
  std::mutex lock;
  WaveOutput output(mixer, lock);
  auto blip = std::make_shared<MixSound>();
  blip->samples.assign(static_cast<std::size_t>(kMixRate / 500) * kMixChannels, 4000);
  auto tone = std::make_shared<MixSound>();
  tone->samples.assign(static_cast<std::size_t>(kMixRate) * 2 * kMixChannels, 1000);  // 2 s
  Sleep(1000);  // the device opens at the thread's start

  std::vector<double> quiet, playing, closed;
  for (int i = 0; i < 60; ++i) {
    quiet.push_back(StartToFirstSample(mixer, lock, output, blip));
    Sleep(130 + i % 7 * 10);  // the last sound over, the device still open
  }
  {
    std::lock_guard<std::mutex> hold(lock);
    mixer.Start(tone);
  }
  output.Wake();
  Sleep(50);
  for (int i = 0; i < 60; ++i) {
    playing.push_back(StartToFirstSample(mixer, lock, output, blip));
    Sleep(23 + i % 5);  // at any point of a block
    if (i % 20 == 19) {
      std::lock_guard<std::mutex> hold(lock);
      mixer.Start(tone);
    }
  }
  for (int i = 0; i < 6; ++i) {
    Sleep(3600);  // quiet past the device's close
    closed.push_back(StartToFirstSample(mixer, lock, output, blip));
  }
  for (auto* set : {&quiet, &playing, &closed})
    if (std::any_of(set->begin(), set->end(), [](double us) { return us < 0; })) {
      std::fprintf(stderr, "a sound never reached a block\n");
      return 1;
    }
  Report("first sample mixed: device open, quiet", Summarize(quiet));
  Report("first sample mixed: while a sound plays", Summarize(playing));
  Report("first sample mixed: after 3.6 s (reopened)", Summarize(closed));
  return 0;
}

int Keystroke() {
  KeyAPressed keys;
  StampingPlayer player;
  StartedGadget gadget(keys, player);
  if (!gadget.gadget) return 1;
  gadget.ui().选择框2.SetChecked(false);  // spectrum off
  std::vector<double> toRequest, playCall;
  for (int i = 0; i < 2000; ++i) {
    const double start = NowMicros();
    gadget.parts().keySound.PlayKeySound();
    toRequest.push_back(player.stamp - start);
    playCall.push_back(player.playDone - player.stamp);
    if (i % 50 == 0) Pump();
  }
  Report("poll tick (65 real key reads) -> play request", Summarize(toRequest));
  Report("Play call itself (the file opened and checked, a voice started)", Summarize(playCall));
  return 0;
}

// Runs the real message loop for ms milliseconds and returns the share of
// the time spent handling messages (painting included) rather than waiting.
double BusyShare(int ms, const std::function<void()>& typeKey, int keyEveryMs) {
  const double start = NowMicros();
  double busy = 0, nextKey = start;
  while (NowMicros() - start < ms * 1000.0) {
    const double now = NowMicros();
    if (typeKey && now >= nextKey) {
      const double t0 = NowMicros();
      typeKey();
      busy += NowMicros() - t0;
      nextKey += keyEveryMs * 1000.0;
    }
    MSG message;
    const double t0 = NowMicros();
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      busy += NowMicros() - t0;
      if (getenv("LORVANE_BENCH_TRACE")) {
        static std::map<UINT, std::pair<int, double>> byMessage;
        auto& entry = byMessage[message.message];
        entry.first++;
        entry.second += NowMicros() - t0;
        static double lastDump = 0;
        if (NowMicros() - lastDump > 5e6) {
          lastDump = NowMicros();
          for (auto& [id, e] : byMessage) std::printf("  msg 0x%04x x%d %.0f us\n", id, e.first, e.second);
        }
      }
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
  }
  return busy / (ms * 1000.0);
}

int Spectrum() {
  AsyncKeyStates keys;
  MixingPlayer player;
  StartedGadget gadget(keys, player);
  if (!gadget.gadget) return 1;
  SpectrumDisplay& spectrum = gadget.parts().spectrum;
  MainControls& ui = gadget.ui();
  ui.获取键盘代码时钟.SetInterval(0);
  ui.隐藏时钟.SetInterval(0);
  HWND main = gadget.gadget->Handle();
  if (getenv("LORVANE_BENCH_OPAQUE"))
    SetWindowLongPtrA(main, GWL_EXSTYLE, GetWindowLongPtrA(main, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  if (getenv("LORVANE_BENCH_HIDE_BARS"))
    for (Label* bar : ui.spectrumBars) ShowWindow(bar->Handle(), SW_HIDE);
  auto paintNow = [main] { RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };

  const Pattern patterns[] = {Pattern::Letter, Pattern::Space, Pattern::Enter, Pattern::Backspace, Pattern::Tab};
  std::vector<double> key, calm;
  for (int i = 0; i < 300; ++i) {
    double start = NowMicros();
    spectrum.ApplyPatternNow(patterns[i % 5]);
    paintNow();
    key.push_back(NowMicros() - start);
    start = NowMicros();
    spectrum.CalmStep();
    paintNow();
    calm.push_back(NowMicros() - start);
    spectrum.ClampStep();
    paintNow();
    Pump();
  }
  Report("one keystroke's pattern, moved and painted", Summarize(key));
  Report("one sinking step, moved and painted", Summarize(calm));

  {
    std::vector<double> oneMove, oneMoveNoInvalidate, paintAfter;
    for (int i = 0; i < 200; ++i) {
      Label& bar = *ui.spectrumBars[i % 23];
      double start = NowMicros();
      bar.Move(bar.Left(), 60 + i % 50);
      oneMove.push_back(NowMicros() - start);
      start = NowMicros();
      SetWindowPos(bar.Handle(), nullptr, bar.Left(), 61 + i % 50, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      oneMoveNoInvalidate.push_back(NowMicros() - start);
      start = NowMicros();
      paintNow();
      paintAfter.push_back(NowMicros() - start);
    }
    Report("one bar Move (SetWindowPos)", Summarize(oneMove));
    Report("one raw SetWindowPos with SWP_NOREDRAW", Summarize(oneMoveNoInvalidate));
    Report("panel repaint after one move", Summarize(paintAfter));
  }
  {
    Label& bar = *ui.spectrumBars[4];
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap canvas(CreateCompatibleBitmap(screen.get(), 13, 24));
    SelectedObject selected(memory.get(), canvas.get());
    std::vector<double> paintBody, paintWindow, textOnly, blitOnly;
    for (int i = 0; i < 300; ++i) {
      double start = NowMicros();
      bar.Paint(memory.get(), RECT{0, 0, 13, 24});
      paintBody.push_back(NowMicros() - start);
      start = NowMicros();
      RECT box{0, 0, 13, 24};
      DrawTextA(memory.get(), "-", 1, &box, DT_SINGLELINE | DT_CENTER);
      textOnly.push_back(NowMicros() - start);
      start = NowMicros();
      ui.背景图片.PaintAppearance(memory.get(), POINT{-50, -118}, RECT{0, 0, 13, 24});
      blitOnly.push_back(NowMicros() - start);
      start = NowMicros();
      InvalidateRect(bar.Handle(), nullptr, FALSE);
      UpdateWindow(bar.Handle());
      paintWindow.push_back(NowMicros() - start);
    }
    Report("label paint body into a memory DC", Summarize(paintBody));
    Report("  DrawTextA alone", Summarize(textOnly));
    Report("  panel look BitBlt alone", Summarize(blitOnly));
    Report("label WM_PAINT through the window", Summarize(paintWindow));
  }
  // The real loop with the spectrum's own timers running.
  std::printf("UI thread busy share, idle (timers only):       %5.1f %%\n", 100 * BusyShare(10000, nullptr, 0));
  const Pattern typed[] = {Pattern::Letter, Pattern::Space, Pattern::Letter, Pattern::Backspace, Pattern::Letter};
  int n = 0;
  std::printf("UI thread busy share, typing 15 keys/s:          %5.1f %%\n",
              100 * BusyShare(
                        10000, [&] { spectrum.Start(typed[n++ % 5]); }, 66));
  return 0;
}

// The snow's step on the real screen, as the snow thread runs it, with what
// a step costs the display: screen reads (round trips: the band's BitBlt and
// any single GetPixel) and pixels written.
int SnowSteps(ScreenDc::Reads how) {
  std::vector<double> steps, reads, writes;
  int bandSteps = 0;
  {
    ScreenDc screen(how);
    ProcessRandom random(ClockSeed());
    SnowField field;
    field.StartSnow(screen, random);
    for (int i = 1; i <= 1000; ++i) {
      if (i % 200 == 0) field.ChangeSnowWind();
      const double start = NowMicros();
      field.StepAllFlakes();
      steps.push_back(NowMicros() - start);
      reads.push_back(screen.lastStep().reads);
      writes.push_back(screen.lastStep().writes);
      bandSteps += screen.lastStepReadBand();
    }
  }
  InvalidateRect(nullptr, nullptr, FALSE);
  std::printf("screen %d x %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  Report("one StepAllFlakes, 300 flakes on the screen DC", Summarize(steps));
  std::printf("%-52s worst  %8.2f us\n", "", *std::max_element(steps.begin(), steps.end()));
  const auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
  std::printf("screen reads per step:  %.2f mean, %.0f most\n", mean(reads),
              *std::max_element(reads.begin(), reads.end()));
  std::printf("pixels written per step: %.1f mean, %.0f most\n", mean(writes),
              *std::max_element(writes.begin(), writes.end()));
  std::printf("steps that read a band:  %d of %zu\n", bandSteps, steps.size());
  return 0;
}

// Under Wine, GetProcessHandleCount, GetProcessMemoryInfo and thread
// snapshots read zeros, and a file opened through drive Z: is opened by the
// server: threads, descriptors and memory are read from outside by
// bench/soak_watch.py when these lines appear. GDI objects are counted here.
void Print(const char* when) {
  std::printf("%-14s GDI objects held %3ld\n", when, liveGdiObjects.load());
  std::fflush(stdout);
}

// The whole way from key to sound at about 15 keys per second: the poll finds a key,
// the theme's file is played, the key's pattern moves the bars.
int Soak(int minutes) {
  KeyAPressed keys;
  MixingPlayer player;
  StartedGadget gadget(keys, player);
  if (!gadget.gadget) return 1;
  gadget.ui().隐藏时钟.SetInterval(0);
  auto run = [](int ms, const std::function<void()>& everyTick) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(ms)) {
      Pump();
      if (everyTick) everyTick();
      Sleep(66);
    }
  };
  run(3000, nullptr);
  Print("start");
  run(minutes * 60000, nullptr);
  Print("after idle");
  // A checkpoint each minute shows whether anything keeps growing, apart from
  // what the first sounds load once.
  for (int minute = 1; minute <= minutes; ++minute) {
    run(60000, [&] { gadget.parts().keySound.PlayKeySound(); });
    const std::string label = "typing " + std::to_string(minute) + " min";
    Print(label.c_str());
  }
  run(3000, nullptr);
  Print("after typing");
  return 0;
}

// One line per owner as it comes in, then a rest, for bench/soak_watch.py
// to read the process's memory and threads (Wine's own counters read zero).
void OwnerCameIn(const char* owner) {
  std::printf("%s\n", owner);
  std::fflush(stdout);
  Sleep(500);
}

void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    Pump();
    Sleep(10);
  }
}

int Memory() {
  OwnerCameIn("process (Wine, GDI+, the load dialog module)");
  {
    MainWindow window;
    window.Create(GetModuleHandleA(nullptr));
    OwnerCameIn("the window alone: form, controls, faces");
  }
  PumpFor(200);
  OwnerCameIn("... and gone again");
  const std::unique_ptr<Gadget> gadget = Gadget::Make(GetModuleHandleA(nullptr));
  if (!gadget) return 1;
  OwnerCameIn("the gadget: window and every part built");
  gadget->Start({"LorvaneBench-0000-0000-0000-00000000ABCD", 0xB0B1u});
  OwnerCameIn("started: tray icon, close button skin, settings");
  gadget->Show();
  PumpFor(3000);
  OwnerCameIn("shown, 3 s of its timers and paints");
  SendMessageA(gadget->Handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Translate), 0);
  PumpFor(3000);
  OwnerCameIn("translate (Q): popup shown, hook thread, service start");
  SendMessageA(gadget->Handle(), WM_COMMAND, static_cast<WPARAM>(CommandOf(SoundItem::RandomMusic)), 0);
  PumpFor(1000);
  OwnerCameIn("random music: the sound lists filled");
  SendMessageA(gadget->Handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Snow), 0);
  PumpFor(5000);
  OwnerCameIn("snow (C): 5 s of it");
  SendMessageA(gadget->Handle(), WM_COMMAND, static_cast<WPARAM>(TrayCommand::Snow), 0);
  PumpFor(2000);
  OwnerCameIn("... snow off");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  InitLoadDialogModule();
  const std::string mode = argc > 1 ? argv[1] : "keystroke";
  if (mode == "keystroke") return Keystroke();
  if (mode == "first-sample") return FirstSample();
  if (mode == "spectrum") return Spectrum();
  if (mode == "snow") {
    const std::string reads = argc > 2 ? argv[2] : "cheaper";
    if (reads == "cheaper") return SnowSteps(ScreenDc::Reads::kCheaper);
    if (reads == "bands") return SnowSteps(ScreenDc::Reads::kBands);
    if (reads == "singles") return SnowSteps(ScreenDc::Reads::kSingles);
  }
  if (mode == "soak") return Soak(argc > 2 ? std::atoi(argv[2]) : 10);
  if (mode == "memory") return Memory();
  std::fprintf(
      stderr,
      "usage: lorvane_wine_bench keystroke|first-sample|spectrum|snow [cheaper|bands|singles]|soak [minutes]|memory\n");
  return 2;
}
