// The sound device, fed from a SoundMixer by a thread of its own: a few short
// blocks queued on waveOut while a voice plays, none while all are quiet, so
// the thread then sleeps on its event and an idle gadget costs nothing.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "keysound/sound_mixer.h"
#include "toolkit/joinable_thread.h"
#include "toolkit/win_handles.h"

namespace lorvane {

class WaveOutput {
 public:
  // mixer is used only under lock, by this thread and the caller's.
  WaveOutput(SoundMixer& mixer, std::mutex& lock);
  ~WaveOutput();
  WaveOutput(const WaveOutput&) = delete;
  WaveOutput& operator=(const WaveOutput&) = delete;

  // A voice was started: the thread wakes and queues it. After an error the
  // device is opened again here (the default device, whichever it now is).
  void Wake();

 private:
  static constexpr std::size_t kBlocks = 4;
  static constexpr std::size_t kBlockFrames = kMixRate / 100;  // 10 ms
  static constexpr DWORD kCloseAfterMs = 3000;

  struct Block {
    WAVEHDR header{};
    bool queued = false;
    std::array<std::int16_t, kBlockFrames * kMixChannels> samples{};
  };

  static bool Free(const Block& block);
  void Run();
  // Every block has played and no voice is left.
  bool Quiet();
  void Feed();
  bool Open();
  void Close();

  SoundMixer& mixer_;
  std::mutex& lock_;
  UniqueKernelHandle event_;  // woken by Wake and by the device as each block is done
  std::atomic<bool> stop_{false};
  std::atomic<bool> retry_{false};  // a sound was started since the thread last woke
  // Only the thread touches the device and the blocks.
  HWAVEOUT device_ = nullptr;
  std::array<Block, kBlocks> blocks_{};
  JoinableThread thread_;  // last: it starts once the members above are ready
};

}  // namespace lorvane
