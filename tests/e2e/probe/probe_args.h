// Command-line words and options of lvprobe, and its two ways to fail.
#pragma once

#include <windows.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lvprobe {

// Thrown by value out of Fail and Usage; the exit code tells a bad command line (2) from a run
// that went wrong (1).
struct Failure {
  std::string message;
  int exit_code;
};

[[noreturn]] inline void Fail(const std::string& message) { throw Failure{message, 1}; }
[[noreturn]] inline void Usage(const std::string& message) { throw Failure{message, 2}; }

inline long long ParseInt(const std::string& text, const char* what) {
  char* end = nullptr;
  // strtoll and strtoull report overflow through errno but do not reset it on success, so a stale
  // ERANGE would reject a good number.
  errno = 0;
  // Unsigned parsing above LLONG_MAX lets 0xFFFFFFFFFFFFFFFF stand for -1.
  long long v = !text.empty() && text[0] == '-' ? std::strtoll(text.c_str(), &end, 0)
                                                : (long long)std::strtoull(text.c_str(), &end, 0);
  // Base 0 takes decimal, 0x-hex and leading-zero octal, so 010 is 8. Empty text needs its own
  // test because end then already points at the terminator.
  if (text.empty() || *end != '\0' || errno == ERANGE) Usage(std::string("bad ") + what + ": " + text);
  return v;
}

inline HWND ParseHwnd(const std::string& text) { return (HWND)(INT_PTR)ParseInt(text, "window handle"); }
inline long long HwndId(HWND hwnd) { return (long long)(INT_PTR)hwnd; }

inline WORD ParseVk(const std::string& text) {
  // A single digit means the key with that character: "5" gives 53, while code 5 has to be written
  // 0x5.
  if (text.size() == 1 && std::isalnum((unsigned char)text[0])) return (WORD)std::toupper((unsigned char)text[0]);
  long long vk = ParseInt(text, "virtual key");
  if (vk < 1 || vk > 254) Usage("virtual key out of range: " + text);
  return (WORD)vk;
}

// Positional words plus "--name value" options; the names in `flags` take no value.
struct Args {
  std::vector<std::string> words;
  std::map<std::string, std::string> options;

  // Names in flags carry their dashes. A value is taken as it stands, even if it starts with "--",
  // and a repeated option keeps the last one; "-5" counts as a word.
  Args(int argc, char** argv, int first, const std::set<std::string>& flags) {
    for (int i = first; i < argc; ++i) {
      std::string a = argv[i];
      if (a.rfind("--", 0) != 0) {
        words.push_back(a);
      } else if (flags.count(a)) {
        options[a] = "1";
      } else if (i + 1 < argc) {
        options[a] = argv[++i];
      } else {
        Usage("missing value after " + a);
      }
    }
  }
  bool Has(const char* name) const { return options.count(name) != 0; }
  std::string Get(const char* name, const std::string& fallback = "") const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  }
  long long Int(const char* name, long long fallback) const { return Has(name) ? ParseInt(Get(name), name) : fallback; }
  void Need(size_t count, const char* syntax) const {
    if (words.size() != count) Usage(std::string("usage: lvprobe ") + syntax);
  }
};

}  // namespace lvprobe
