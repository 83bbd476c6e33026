#pragma once
// Test doubles for the interfaces the portable cores are driven through.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "keysound/key_detector.h"
#include "keysound/key_sound.h"
#include "keysound/sound_choices.h"
#include "memory_screen.h"
#include "toolkit/random.h"

namespace lorvane::fakes {

// Key states as the system reports them: bit 15 = down now, bit 0 = pressed
// since the previous query of that key; a query clears bit 0.
class SimulatedKeyboard final : public KeyStateSource {
 public:
  void Press(int vk) { state_[vk] = 0x8001; }
  void Release(int vk) { state_[vk] &= 0x7FFF; }
  void SetRaw(int vk, std::uint16_t state) { state_[vk] = state; }

  short Query(int vk) override {
    queried.push_back(vk);
    const auto state = static_cast<short>(state_[vk]);
    state_[vk] &= 0xFFFE;
    return state;
  }

  std::vector<int> queried;

 private:
  std::array<std::uint16_t, 256> state_{};
};

// Draws from a script (then the lowest or highest value of the range) and
// logs every call, optionally into a log shared with other fakes.
class ScriptedRandom final : public RandomSource {
 public:
  enum class Fallback { Lowest, Highest };
  explicit ScriptedRandom(Fallback fallback = Fallback::Highest, std::vector<std::string>* sharedLog = nullptr)
      : fallback_(fallback), sharedLog_(sharedLog) {}

  void Script(std::initializer_list<int> draws) { script_.insert(script_.end(), draws); }

  int Uniform(int lo, int hi) override {
    Log().push_back("draw " + std::to_string(lo) + ".." + std::to_string(hi));
    int value = fallback_ == Fallback::Highest ? hi : lo;
    if (!script_.empty()) {
      value = script_.front();
      script_.pop_front();
    }
    EXPECT_GE(value, lo);
    EXPECT_LE(value, hi);
    return value;
  }
  void Reseed() override { Log().push_back("reseed"); }

  std::vector<std::string>& Log() { return sharedLog_ ? *sharedLog_ : ownLog_; }

 private:
  std::deque<int> script_;
  Fallback fallback_;
  std::vector<std::string>* sharedLog_;
  std::vector<std::string> ownLog_;
};

class CheckMarks final : public MenuChecks {
 public:
  bool IsChecked(SoundItem item) const override { return checked_.count(item) != 0; }
  void SetChecked(SoundItem item, bool checked) override {
    if (checked)
      checked_.insert(item);
    else
      checked_.erase(item);
  }
  std::vector<SoundItem> Checked() const { return {checked_.begin(), checked_.end()}; }

 private:
  std::set<SoundItem> checked_;
};

class FakeNameList final : public NameList {
 public:
  FakeNameList(std::initializer_list<std::wstring> items = {}) : items(items) {}
  int Count() const override { return static_cast<int>(items.size()); }
  std::size_t TextAt(int index, wchar_t* out, std::size_t capacity) const override {
    const std::wstring& item = items.at(static_cast<std::size_t>(index));
    if (item.size() < capacity) std::wmemcpy(out, item.c_str(), item.size() + 1);
    return item.size();
  }
  std::vector<std::wstring> items;
};

}  // namespace lorvane::fakes
