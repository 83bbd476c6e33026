// lorvane-translate: the translation service the gadget asks by default.
//
//   lorvane-translate [--host H] [--port N] [--dictionary FILE] [--port-file FILE|-] [--key-from-stdin]
//
// Listens on H:N (default 127.0.0.1:8555; --port 0 takes a free port, which
// --port-file receives once the service listens, "-" as the first line of
// standard output) and answers POST /transcontent from the dictionary beside
// the executable. With --key-from-stdin the first line of standard input is
// a key every request must carry; the gadget starts its own service so.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "service/command_line.h"
#include "service/dictionary.h"
#include "service/http_service.h"
#include "service/request_gate.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#endif

namespace {

// Exit code when the dictionary cannot be read; the gadget tells its user.
constexpr int kNoDictionaryExit = 3;

std::filesystem::path ExecutableDir() {
#ifdef _WIN32
  // Wide: a folder named in any script (C:\\新建文件夹, C:\\한글 폴더) is found on every Windows.
  std::wstring path(MAX_PATH, L'\0');
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) >= path.size())
    path.resize(path.size() * 2);
  path.resize(length);
  return std::filesystem::path(path).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path PathOfUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

#ifdef _WIN32
// The command line as UTF-8, whatever the ANSI code page.
std::vector<std::string> Utf8Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; wide && i < count; ++i) arguments.push_back(Utf8Of(std::filesystem::path(wide[i])));
  if (wide) LocalFree(wide);
  return arguments;
}
#endif

// A message naming a path: a console shows it as text, a pipe or file gets UTF-8.
void PrintError(const std::string& utf8) {
#ifdef _WIN32
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode)) {
    const std::wstring wide = PathOfUtf8(utf8).wstring() + L"\n";
    DWORD written = 0;
    WriteConsoleW(error, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
#endif
  std::fprintf(stderr, "%s\n", utf8.c_str());
}

// The key on the first line of standard input; nothing when it is none.
std::optional<std::string> ReadKey() {
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  if (line.ends_with('\r')) line.pop_back();
  if (!lorvane::service::IsAcceptableKey(line)) return std::nullopt;
  return line;
}

std::optional<lorvane::service::Dictionary> LoadDictionary(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  auto dictionary = lorvane::service::Dictionary::FromText(text.str());
  if (dictionary.size() == 0) return std::nullopt;
  return dictionary;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lorvane::service;
#ifdef _WIN32
  std::vector<std::string> utf8 = Utf8Arguments();
  std::vector<char*> pointers;
  for (std::string& argument : utf8) pointers.push_back(argument.data());
  if (!pointers.empty()) {
    argc = static_cast<int>(pointers.size());
    argv = pointers.data();
  }
#endif
  const auto options = ParseCommandLine(argc, argv);
  if (!options) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  std::string key;
  if (options->keyFromStdin) {
    const auto read = ReadKey();
    if (!read) {
      std::fprintf(stderr, "lorvane-translate: no key on standard input (%zu or more hex digits)\n", kMinKeyDigits);
      return 2;
    }
    key = *read;
  }
  const std::filesystem::path dictionaryPath =
      options->dictionary.empty() ? ExecutableDir() / kDictionaryFileName : PathOfUtf8(options->dictionary);
  const auto dictionary = LoadDictionary(dictionaryPath);
  if (!dictionary) {
    PrintError("lorvane-translate: cannot read the dictionary " + Utf8Of(dictionaryPath));
    return kNoDictionaryExit;
  }
  HttpService service(*dictionary, kPeerTimeout, key);
  const int port = service.Bind(options->host, options->port);
  if (port <= 0) {
    std::fprintf(stderr, "lorvane-translate: cannot listen on %s:%d\n", options->host.c_str(), options->port);
    return 1;
  }
  // With the port on standard output, that line is all it carries: whoever
  // reads it may close its end afterwards.
  const bool portToStdout = options->portFile == kPortToStdout;
  if (portToStdout) {
    std::printf("%d\n", port);
    std::fflush(stdout);
  } else if (!options->portFile.empty()) {
    std::ofstream(options->portFile) << port << "\n";
  }
  std::fprintf(portToStdout ? stderr : stdout, "lorvane-translate: %zu headwords, listening on %s:%d\n",
               dictionary->size(), options->host.c_str(), port);
  std::fflush(portToStdout ? stderr : stdout);
  return service.Run() ? 0 : 1;
}
