// The key poll's gate and pace: with the gate, the poll detects exactly the
// keys it detects without it, at the same ticks, while reading nothing on
// idle ticks; with the pace, it finds the same keys in the same order, each
// at the key's report or within one tick of the plain poll, while its timer
// rests between keys.
#include "keysound/key_poll_gate.h"
#include "keysound/key_poll_pace.h"
#include "keysound/sound_choices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "keysound/key_detector.h"

namespace lorvane {
namespace {

// One simulated machine: keys whose asynchronous state behaves like the
// system's (a press sets the down bit and the pressed-since bit, a query
// clears the latter) and a last-input time that every event moves.
class SimulatedInput final : public KeyStateSource, public InputClock {
 public:
  void At(std::uint64_t us) { nowUs_ = us; }
  // Key states show input lagUs after the input clock does, as a cache of
  // key states would.
  explicit SimulatedInput(std::uint64_t lagUs = 0) : lagUs_(lagUs) {}
  void Press(int vk) {
    pending_.push_back({nowUs_ + lagUs_, vk, true});
    lastInputMs_ = Ms();
  }
  void Release(int vk) {
    pending_.push_back({nowUs_ + lagUs_, vk, false});
    lastInputMs_ = Ms();
  }
  void MoveMouse() { lastInputMs_ = Ms(); }

  short Query(int vk) override {
    ++queries;
    for (auto change = pending_.begin(); change != pending_.end();) {
      if (change->visibleUs > nowUs_) {
        ++change;
        continue;
      }
      down_[change->vk] = change->down;
      if (change->down) pressedSince_[change->vk] = true;
      change = pending_.erase(change);
    }
    const int state = (down_[vk] ? 0x8000 : 0) | (pressedSince_[vk] ? 1 : 0);
    pressedSince_[vk] = false;
    return static_cast<short>(state);
  }
  std::uint32_t LastInputMs() override { return lastInputMs_; }
  std::uint32_t NowMs() override { return Ms(); }

  int queries = 0;

 private:
  std::uint32_t Ms() const { return static_cast<std::uint32_t>(nowUs_ / 1000); }
  struct Change {
    std::uint64_t visibleUs;
    int vk;
    bool down;
  };
  std::uint64_t lagUs_;
  std::vector<Change> pending_;
  std::uint64_t nowUs_ = 0;
  std::uint32_t lastInputMs_ = 0;
  std::array<bool, 256> down_{};
  std::array<bool, 256> pressedSince_{};
};

enum class Kind { Press, Release, Mouse };
struct Event {
  std::uint64_t us;
  Kind kind;
  int vk;
};

struct Detection {
  std::uint64_t tickUs;
  std::string key;
  bool operator==(const Detection&) const = default;
};

// Ticks every 10 ms from startUs to endUs, events applied in time order
// between them; returns what the poll detected, and counts the queries.
std::vector<Detection> Poll(const std::vector<Event>& events, std::uint64_t startUs, std::uint64_t endUs, bool gated,
                            int* queries, std::uint64_t lagUs = 0) {
  SimulatedInput input(lagUs);
  KeyPollGate gate(input);
  std::vector<Detection> found;
  std::size_t next = 0;
  for (std::uint64_t tick = startUs; tick <= endUs; tick += 10'000) {
    for (; next < events.size() && events[next].us <= tick; ++next) {
      input.At(events[next].us);
      switch (events[next].kind) {
        case Kind::Press: input.Press(events[next].vk); break;
        case Kind::Release: input.Release(events[next].vk); break;
        case Kind::Mouse: input.MoveMouse(); break;
      }
    }
    input.At(tick);
    if (gated && !gate.ShouldRead()) continue;
    if (const char* key = DetectPressedKey(input); *key) found.push_back({tick, key});
  }
  *queries = input.queries;
  return found;
}

constexpr int A = 0x41, B = 0x42, kSpace = 0x20;

TEST(KeyPollGate, DetectsWhatTheUngatedPollDetects) {
  struct Case {
    const char* what;
    std::vector<Event> events;
  };
  // Ticks fall on 1'000'000 + k × 10'000 µs.
  const Case cases[] = {
      {"one press and release", {{1'003'000, Kind::Press, A}, {1'080'000, Kind::Release, A}}},
      {"press in the same millisecond as the previous input, after the read",
       {{1'009'100, Kind::Mouse, 0},
        {1'010'000, Kind::Press, A},
        {1'010'400, Kind::Press, B},
        {1'090'000, Kind::Release, A},
        {1'095'000, Kind::Release, B}}},
      {"press just after a tick, in the tick's millisecond",
       {{1'020'000, Kind::Press, kSpace}, {1'060'000, Kind::Release, kSpace}}},
      {"two keys between two ticks",
       {{1'031'000, Kind::Press, A},
        {1'032'000, Kind::Press, B},
        {1'100'000, Kind::Release, A},
        {1'100'000, Kind::Release, B}}},
      {"a long hold, then again after idle seconds",
       {{1'005'000, Kind::Press, A},
        {1'900'000, Kind::Release, A},
        {4'000'500, Kind::Press, A},
        {4'050'000, Kind::Release, A}}},
      {"mouse only", {{1'000'500, Kind::Mouse, 0}, {1'500'000, Kind::Mouse, 0}}},
      {"quick tap between two ticks", {{1'041'000, Kind::Press, A}, {1'045'000, Kind::Release, A}}},
  };
  for (const Case& c : cases) {
    for (std::uint64_t lagUs : {0, 45'000}) {
      SCOPED_TRACE(std::string(c.what) + ", key states lagging " + std::to_string(lagUs) + " us");
      int plainQueries = 0, gatedQueries = 0;
      const auto plain = Poll(c.events, 1'000'000, 5'000'000, false, &plainQueries, lagUs);
      const auto gated = Poll(c.events, 1'000'000, 5'000'000, true, &gatedQueries, lagUs);
      EXPECT_EQ(gated, plain);
      EXPECT_LT(gatedQueries, plainQueries / 5) << "idle ticks still read the keys";
    }
  }
}

TEST(KeyPollGate, IdleTicksReadOnlyAsASafetyNet) {
  int queries = 0;
  Poll({}, 1'000'000, 11'000'000, true, &queries);  // ten idle seconds, 1001 ticks
  const int reads = queries / 65;
  EXPECT_GE(reads, 10'000 / static_cast<int>(KeyPollGate::kSafetyReadMs));
  EXPECT_LE(reads, 10'000 / static_cast<int>(KeyPollGate::kSafetyReadMs) + 2);
}

TEST(KeyPollGate, SurvivesTheTickCountWrap) {
  struct WrapClock final : InputClock {
    std::uint32_t now = 0xFFFFFFF0u;
    std::uint32_t lastInput = 0xFFFFFF00u;
    std::uint32_t LastInputMs() override { return lastInput; }
    std::uint32_t NowMs() override { return now; }
  } clock;
  KeyPollGate gate(clock);
  EXPECT_TRUE(gate.ShouldRead());  // first tick
  clock.now += 10;
  EXPECT_FALSE(gate.ShouldRead());
  clock.now += 10;  // past the wrap
  clock.lastInput = clock.now - 3;
  EXPECT_TRUE(gate.ShouldRead()) << "input after the wrap";
  clock.now += KeyPollGate::kReadAfterInputMs + 10;  // input long enough ago, safety read not due
  EXPECT_FALSE(gate.ShouldRead());
}

// A timer as SetTimer keeps it: setting the interval restarts the count.
class SimulatedTimer final : public IntervalTimer {
 public:
  explicit SimulatedTimer(int ms) : interval_(ms) {}
  void SetInterval(int ms) override {
    interval_ = ms;
    startedUs_ = nowUs;
  }
  int Interval() const override { return interval_; }
  std::uint64_t NextUs() const { return interval_ > 0 ? startedUs_ + 1000ull * interval_ : UINT64_MAX; }
  void Fired() { startedUs_ = NextUs(); }
  std::uint64_t nowUs = 0;

 private:
  int interval_;
  std::uint64_t startedUs_ = 0;
};

struct PacedRun {
  std::vector<Detection> found;
  int ticks = 0;
};

// The gated poll behind the pace, as the window runs it: timer ticks, and
// every key event reported to the window `wakeDelayUs` after it happened.
PacedRun PacedPoll(const std::vector<Event>& events, std::uint64_t startUs, std::uint64_t endUs, std::uint64_t lagUs,
                   std::uint64_t wakeDelayUs) {
  SimulatedInput input(lagUs);
  KeyPollGate gate(input);
  SimulatedTimer timer(0);
  timer.nowUs = startUs - 10'000;
  timer.SetInterval(10);
  KeyPollPace pace(timer, input);
  PacedRun run;
  auto tick = [&](std::uint64_t at) {
    input.At(at);
    ++run.ticks;
    if (gate.ShouldRead())
      if (const char* key = DetectPressedKey(input); *key) run.found.push_back({at, key});
  };
  std::vector<std::uint64_t> wakes;
  for (const Event& e : events)
    if (e.kind != Kind::Mouse) wakes.push_back(e.us + wakeDelayUs);
  std::size_t nextEvent = 0, nextWake = 0;
  while (true) {
    const std::uint64_t eventAt = nextEvent < events.size() ? events[nextEvent].us : UINT64_MAX;
    const std::uint64_t wakeAt = nextWake < wakes.size() ? wakes[nextWake] : UINT64_MAX;
    const std::uint64_t tickAt = timer.NextUs();
    const std::uint64_t now = std::min({eventAt, wakeAt, tickAt});
    if (now > endUs) break;
    input.At(now);
    timer.nowUs = now;
    if (now == eventAt) {
      const Event& e = events[nextEvent++];
      if (e.kind == Kind::Press) input.Press(e.vk);
      if (e.kind == Kind::Release) input.Release(e.vk);
      if (e.kind == Kind::Mouse) input.MoveMouse();
    } else if (now == wakeAt) {
      ++nextWake;
      if (pace.OnKeyboardInput()) tick(now);
    } else {
      timer.Fired();
      tick(now);
      pace.AfterTick();
    }
  }
  return run;
}

TEST(KeyPollPace, FindsTheSameKeysWithinOneTickWhileItsTimerRests) {
  struct Case {
    const char* what;
    std::vector<Event> events;
  };
  const Case cases[] = {
      {"a press after idle seconds", {{3'004'000, Kind::Press, A}, {3'090'000, Kind::Release, A}}},
      {"a short tap while resting", {{2'500'300, Kind::Press, A}, {2'530'000, Kind::Release, A}}},
      {"two keys at once while resting",
       {{2'700'000, Kind::Press, A},
        {2'700'000, Kind::Press, B},
        {2'800'000, Kind::Release, A},
        {2'800'000, Kind::Release, B}}},
      {"typing, a pause long enough to rest, typing again",
       {{1'005'000, Kind::Press, A},
        {1'060'000, Kind::Release, A},
        {1'120'000, Kind::Press, B},
        {1'170'000, Kind::Release, B},
        {2'400'000, Kind::Press, kSpace},
        {2'450'000, Kind::Release, kSpace},
        {2'455'000, Kind::Press, A},
        {2'500'000, Kind::Release, A}}},
      {"a key held through the rest delay",
       {{1'500'000, Kind::Press, A},
        {2'600'000, Kind::Release, A},
        {2'650'000, Kind::Press, B},
        {2'700'000, Kind::Release, B}}},
      {"mouse only, then a key",
       {{1'500'000, Kind::Mouse, 0},
        {2'900'000, Kind::Mouse, 0},
        {3'000'100, Kind::Press, A},
        {3'050'000, Kind::Release, A}}},
  };
  for (const Case& c : cases) {
    for (std::uint64_t lagUs : {0, 45'000}) {
      for (std::uint64_t wakeDelayUs : {0, 3'000}) {
        SCOPED_TRACE(std::string(c.what) + ", key states lagging " + std::to_string(lagUs) + " us, reported after " +
                     std::to_string(wakeDelayUs) + " us");
        int queries = 0;
        const auto plain = Poll(c.events, 1'000'000, 5'000'000, false, &queries, lagUs);
        const PacedRun paced = PacedPoll(c.events, 1'000'000, 5'000'000, lagUs, wakeDelayUs);
        ASSERT_EQ(paced.found.size(), plain.size());
        for (std::size_t k = 0; k < plain.size(); ++k) {
          EXPECT_EQ(paced.found[k].key, plain[k].key) << "detection " << k;
          const auto difference = static_cast<std::int64_t>(paced.found[k].tickUs - plain[k].tickUs);
          EXPECT_LE(difference, 10'000) << "detection " << k << " later than a tick after the plain poll's";
          EXPECT_GE(difference, -10'000) << "detection " << k;
          // Fresh key states are read at the report: later than the plain
          // poll's tick only by how late the report came.
          if (lagUs == 0) {
            EXPECT_LE(difference, static_cast<std::int64_t>(wakeDelayUs))
                << "detection " << k << " waited for a timer tick";
          }
        }
        EXPECT_LT(paced.ticks, 401 / 2) << "the timer never rested";
      }
    }
  }
}

// A tap shorter than a tick is a fresh press only to a read that falls inside
// it: a plain poll finds it or not by the phase of its ticks, the wake's
// tick always does.
TEST(KeyPollPace, ATapShorterThanATickIsFoundAtTheWake) {
  const std::vector<Event> tap = {{2'500'300, Kind::Press, A}, {2'503'000, Kind::Release, A}};
  const PacedRun paced = PacedPoll(tap, 1'000'000, 3'000'000, 0, 0);
  ASSERT_EQ(paced.found.size(), 1u);
  EXPECT_EQ(paced.found[0].tickUs, 2'500'300u);
}

TEST(KeyPollPace, RestsOnlyAFullPollAndWakesOnInputItWasNotToldAbout) {
  struct ManualClock final : InputClock {
    std::uint32_t now = 10'000, lastInput = 10'000;
    std::uint32_t LastInputMs() override { return lastInput; }
    std::uint32_t NowMs() override { return now; }
  } clock;
  SimulatedTimer timer(kStartupPollMs);
  KeyPollPace pace(timer, clock);

  clock.now += KeyPollPace::kRestAfterMs - 1;
  pace.AfterTick();
  EXPECT_EQ(timer.Interval(), kStartupPollMs) << "rested before the quiet spell ended";
  clock.now += 1;
  pace.AfterTick();
  EXPECT_EQ(timer.Interval(), KeyPollPace::kRestingIntervalMs);
  EXPECT_EQ(pace.Interval(), kStartupPollMs) << "the mute switch sees the poll's own interval";

  clock.now += 250;
  clock.lastInput = clock.now - 100;  // input that no wake reported
  pace.AfterTick();
  EXPECT_EQ(timer.Interval(), kStartupPollMs);
  EXPECT_TRUE(pace.OnKeyboardInput()) << "every key report is a tick";
  EXPECT_EQ(timer.Interval(), kStartupPollMs);

  pace.SetInterval(kMutedPollMs);
  clock.now += 10 * KeyPollPace::kRestAfterMs;
  pace.AfterTick();
  EXPECT_EQ(timer.Interval(), 0) << "muted stays stopped";
  EXPECT_FALSE(pace.OnKeyboardInput()) << "a key does not start a muted poll";
  EXPECT_EQ(timer.Interval(), 0);

  pace.SetInterval(kUnmutedPollMs);
  EXPECT_EQ(timer.Interval(), kUnmutedPollMs);
  pace.AfterTick();
  EXPECT_EQ(timer.Interval(), KeyPollPace::kRestingIntervalMs) << "the slower unmuted poll rests too";
}

}  // namespace
}  // namespace lorvane
