// The key poll's gate (the poll of the key states where the system refuses
// the keyboard's reports): the poll detects exactly the keys it detects
// without it, at the same ticks, while reading nothing on idle ticks.
#include "keysound/key_state_read_gate.h"

#include <gtest/gtest.h>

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
  KeyStateReadGate gate(input);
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

TEST(KeyStateReadGate, DetectsWhatTheUngatedPollDetects) {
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

TEST(KeyStateReadGate, IdleTicksReadOnlyAsASafetyNet) {
  int queries = 0;
  Poll({}, 1'000'000, 11'000'000, true, &queries);  // ten idle seconds, 1001 ticks
  const int reads = queries / 65;
  EXPECT_GE(reads, 10'000 / static_cast<int>(KeyStateReadGate::kSafetyReadMs));
  EXPECT_LE(reads, 10'000 / static_cast<int>(KeyStateReadGate::kSafetyReadMs) + 2);
}

TEST(KeyStateReadGate, SurvivesTheTickCountWrap) {
  struct WrapClock final : InputClock {
    std::uint32_t now = 0xFFFFFFF0u;
    std::uint32_t lastInput = 0xFFFFFF00u;
    std::uint32_t LastInputMs() override { return lastInput; }
    std::uint32_t NowMs() override { return now; }
  } clock;
  KeyStateReadGate gate(clock);
  EXPECT_TRUE(gate.ShouldRead());  // first tick
  clock.now += 10;
  EXPECT_FALSE(gate.ShouldRead());
  clock.now += 10;  // past the wrap
  clock.lastInput = clock.now - 3;
  EXPECT_TRUE(gate.ShouldRead()) << "input after the wrap";
  clock.now += KeyStateReadGate::kReadAfterInputMs + 10;  // input long enough ago, safety read not due
  EXPECT_FALSE(gate.ShouldRead());
}

}  // namespace
}  // namespace lorvane
