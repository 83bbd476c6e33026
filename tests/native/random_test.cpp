#include "toolkit/random.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace lorvane {
namespace {

TEST(ProcessRandom, UniformCoversTheClosedRangeAndNothingElse) {
  ProcessRandom random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.Uniform(1, 5));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(random.Uniform(3, 3), 3);
}

TEST(ProcessRandom, SameSeedGivesSameDraws) {
  ProcessRandom a(42), b(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Uniform(0, 1'000'000), b.Uniform(0, 1'000'000));
}

std::vector<int> Draws(RandomSource& random) {
  std::vector<int> draws;
  draws.reserve(8);
  for (int i = 0; i < 8; ++i) draws.push_back(random.Uniform(0, 1'000'000));
  return draws;
}

// Random music reseeds at every key; keys typed in the same second (or the
// same clock tick) must not replay the same pick.
TEST(ProcessRandom, BackToBackReseedsDrawIndependently) {
  ProcessRandom random(1);
  random.Reseed();
  const std::vector<int> first = Draws(random);
  random.Reseed();
  EXPECT_NE(Draws(random), first);

  std::set<int> picks;
  for (int key = 0; key < 50; ++key) {
    random.Reseed();
    picks.insert(random.Uniform(0, 44));  // one of 45 sounds
  }
  EXPECT_GE(picks.size(), 10u);
}

// The process's one generator is drawn on from more than one thread: shared,
// every draw the engine makes is handed out exactly once, as if the same draws
// had been made one after another.
TEST(ProcessRandom, DrawsSharedByThreadsAreTheSequentialDraws) {
  constexpr int kThreads = 4, kDraws = 20'000;
  ProcessRandom shared(42), alone(42);
  std::vector<std::vector<int>> drawn(kThreads);
  {
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (auto& draws : drawn)
      threads.emplace_back([&shared, &draws] {
        for (int i = 0; i < kDraws; ++i) draws.push_back(shared.Uniform(0, 1'000'000));
      });
  }
  std::multiset<int> together, one_after_another;
  for (const auto& draws : drawn) together.insert(draws.begin(), draws.end());
  for (int i = 0; i < kThreads * kDraws; ++i) one_after_another.insert(alone.Uniform(0, 1'000'000));
  EXPECT_TRUE(together == one_after_another);
}

}  // namespace
}  // namespace lorvane
