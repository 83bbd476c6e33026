#include "spectrum/bar_patterns.h"

#include <span>

namespace lorvane {
namespace {

// How far a pattern lifts one bar: nothing, a fixed amount, or r(m), a uniform
// draw from 1..m. `base` is the bar whose top the lift starts from, when it is
// not the lifted bar itself.
struct Lift {
  enum Kind { None, Fixed, Random } kind;
  int amount;
  int base = 0;
};

constexpr Lift none{Lift::None, 0};
constexpr Lift F(int amount) { return {Lift::Fixed, amount}; }
constexpr Lift R(int most, int base = 0) { return {Lift::Random, most, base}; }

constexpr int kPatternCount = 5;

// One row per bar, one column per Pattern.
// clang-format off
constexpr Lift kLifts[kBarCount][kPatternCount] = {
    // Space    Enter   Backsp  Tab     Letter
    {R(20),     R(10),  F(2),   F(50),  R(10)},  // 1
    {none,      R(20),  F(4),   F(45),  R(15)},  // 2
    {none,      R(30),  F(6),   F(40),  R(20)},  // 3
    {none,      R(40),  F(8),   F(35),  R(25)},  // 4
    {none,      R(50),  F(10),  F(30),  R(30)},  // 5
    {none,      R(60),  F(12),  F(25),  R(35)},  // 6
    {R(20),     R(60),  F(14),  F(20),  R(37)},  // 7
    {R(30),     R(60),  F(15),  F(15),  R(38)},  // 8
    {R(40),     R(60),  F(17),  F(10),  R(39)},  // 9
    {R(50),     R(60),  F(20),  F(10),  R(40)},  // 10
    {R(50),     R(10),  F(27),  F(15),  R(40)},  // 11
    {R(50),     R(20),  F(30),  F(20),  R(40)},  // 12
    {R(40),     R(30),  F(37),  F(25),  R(30)},  // 13
    {R(30),     R(40),  F(40),  F(30),  R(35)},  // 14
    {R(20, 12), R(50),  F(47),  F(35),  R(37)},  // 15: Space lifts it from bar 12's new top
    {none,      R(50),  F(50),  F(40),  R(50)},  // 16
    {none,      R(40),  F(57),  F(45),  R(40)},  // 17
    {none,      R(30),  F(60),  F(50),  R(30)},  // 18
    {none,      R(20),  F(67),  F(55),  R(20)},  // 19
    {none,      R(50),  F(70),  F(60),  R(30)},  // 20
    {none,      R(40),  F(75),  F(65),  R(20)},  // 21
    {none,      R(30),  F(77),  F(70),  R(15)},  // 22
    {R(20),     R(20),  F(80),  F(75),  R(10)},  // 23
};

// Space builds its middle hump first, then bar 15 from it, then the ends;
// the other patterns go left to right.
constexpr int kSpaceOrder[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 23};
constexpr int kLeftToRight[kBarCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                         13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
// clang-format on

std::span<const int> BarOrder(Pattern pattern) {
  if (pattern == Pattern::Space) return kSpaceOrder;
  return kLeftToRight;
}

void ApplyLift(const Lift& lift, int bar, BarTops& bars, RandomSource& random) {
  if (lift.kind == Lift::None) return;
  const int amount = lift.kind == Lift::Random ? random.Uniform(1, lift.amount) : lift.amount;
  const int from = lift.base != 0 ? lift.base : bar;
  bars.SetTop(bar, bars.Top(from) - amount);
}

}  // namespace

void ApplyPattern(Pattern pattern, BarTops& bars, RandomSource& random) {
  const int column = static_cast<int>(pattern);
  for (int bar : BarOrder(pattern)) ApplyLift(kLifts[bar - 1][column], bar, bars, random);
}

}  // namespace lorvane
