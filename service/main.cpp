// lorvane-translate: the translation service the gadget asks by default.
//
//   lorvane-translate [--host H] [--port N] [--dictionary FILE] [--port-file FILE]
//
// Listens on H:N (default 127.0.0.1:8555; --port 0 takes a free port, which
// --port-file receives once the service listens) and answers POST
// /transcontent from the dictionary beside the executable.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "service/command_line.h"
#include "service/http_service.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::filesystem::path ExecutableDir() {
#ifdef _WIN32
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lorvane::service;
  const auto options = ParseCommandLine(argc, argv);
  if (!options) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  const std::string dictionaryPath =
      options->dictionary.empty() ? (ExecutableDir() / kDictionaryFileName).string() : options->dictionary;
  const auto dictionary = Dictionary::Load(dictionaryPath);
  if (!dictionary) {
    std::fprintf(stderr, "lorvane-translate: cannot read the dictionary %s\n", dictionaryPath.c_str());
    return 1;
  }
  HttpService service(*dictionary);
  const int port = service.Bind(options->host, options->port);
  if (port <= 0) {
    std::fprintf(stderr, "lorvane-translate: cannot listen on %s:%d\n", options->host.c_str(), options->port);
    return 1;
  }
  if (!options->portFile.empty()) std::ofstream(options->portFile) << port << "\n";
  std::printf("lorvane-translate: %zu headwords, listening on %s:%d\n", dictionary->size(), options->host.c_str(),
              port);
  std::fflush(stdout);
  return service.Run() ? 0 : 1;
}
