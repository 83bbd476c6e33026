#include "keysound/wave_output.h"

#include <algorithm>

namespace lorvane {

WaveOutput::WaveOutput(SoundMixer& mixer, std::mutex& lock)
    : mixer_(mixer), lock_(lock), event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)), thread_([this] { Run(); }) {}

WaveOutput::~WaveOutput() {
  stop_ = true;
  if (event_) SetEvent(event_.get());
  thread_.Join();
}

void WaveOutput::Wake() {
  retry_ = true;
  if (event_) SetEvent(event_.get());
}

void WaveOutput::Run() {
  if (!event_) return;
  // Opened once at the start, so the driver is loaded before the first key.
  Open();
  for (;;) {
    // Wine keeps an open device's stream ticking even when nothing plays, so
    // after a while of quiet the device is closed; the next sound opens it.
    const DWORD wait = device_ && Quiet() ? kCloseAfterMs : INFINITE;
    const DWORD woken = WaitForSingleObject(event_.get(), wait);
    if (stop_ || (woken != WAIT_OBJECT_0 && woken != WAIT_TIMEOUT)) break;
    if (woken == WAIT_TIMEOUT) {
      Close();
      continue;
    }
    // Only a failed open drops what was asked for (silently): a wake that
    // comes without a new sound, as when the device reports its close,
    // leaves a voice started meanwhile for the wake that follows it.
    const bool asked = retry_.exchange(false);
    if (!device_ && asked && !Open()) {
      std::lock_guard<std::mutex> hold(lock_);
      mixer_.Clear();
    }
    if (device_) Feed();
  }
  Close();
}

bool WaveOutput::Free(const Block& block) {
  // The device sets WHDR_DONE from its own thread.
  return !block.queued || (static_cast<const volatile DWORD&>(block.header.dwFlags) & WHDR_DONE);
}

bool WaveOutput::Quiet() {
  if (!std::all_of(blocks_.begin(), blocks_.end(), Free)) return false;
  std::lock_guard<std::mutex> hold(lock_);
  return !mixer_.Playing();
}

void WaveOutput::Feed() {
  // From silence the stream starts only once every block is queued: started
  // on one block, Wine's stream plays it and then a gap while it settles.
  const bool fromIdle = std::all_of(blocks_.begin(), blocks_.end(), Free);
  if (fromIdle) waveOutPause(device_);
  bool failed = false;
  for (Block& block : blocks_) {
    if (!Free(block)) continue;
    block.queued = false;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (!mixer_.Playing()) break;
      mixer_.Mix(block.samples.data(), kBlockFrames);
    }
    if (waveOutWrite(device_, &block.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
      failed = true;
      break;
    }
    block.queued = true;
  }
  if (failed) {
    // The device is gone: the next sound opens one again.
    Close();
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.Clear();
    return;
  }
  if (fromIdle) waveOutRestart(device_);
}

bool WaveOutput::Open() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = kMixChannels;
  format.nSamplesPerSec = kMixRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = kMixChannels * 2;
  format.nAvgBytesPerSec = kMixRate * format.nBlockAlign;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event_.get()), 0, CALLBACK_EVENT) !=
      MMSYSERR_NOERROR)
    return false;
  device_ = device;
  for (Block& block : blocks_) {
    block.header = WAVEHDR{};
    block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
    block.header.dwBufferLength = static_cast<DWORD>(sizeof(block.samples));
    block.queued = false;
    if (waveOutPrepareHeader(device_, &block.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
      Close();
      return false;
    }
  }
  return true;
}

void WaveOutput::Close() {
  if (!device_) return;
  waveOutReset(device_);  // every queued block comes back done
  for (Block& block : blocks_) {
    if (block.header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &block.header, sizeof(WAVEHDR));
    block.queued = false;
  }
  waveOutClose(device_);
  device_ = nullptr;
}

}  // namespace lorvane
