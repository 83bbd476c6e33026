// The service's options, read from its command line.
#pragma once
#include <optional>
#include <string>

namespace lorvane::service {

inline constexpr char kDictionaryFileName[] = "cedict_index.txt";
inline constexpr int kDefaultPort = 8555;
inline constexpr char kUsage[] =
    "usage: lorvane-translate [--host H] [--port N] [--dictionary FILE] [--port-file FILE|-] [--key-from-stdin]";
// --port-file - : the port goes to standard output, as its first line.
inline constexpr char kPortToStdout[] = "-";

struct Options {
  std::string host = "127.0.0.1";
  int port = kDefaultPort;
  std::string dictionary;     // empty: the one beside the executable
  std::string portFile;       // receives the port once the service listens
  bool keyFromStdin = false;  // read a key from the first line of stdin; every request must carry it
};

// Nothing for an unknown option, a missing value or a port out of range.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv);

}  // namespace lorvane::service
