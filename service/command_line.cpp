/*
 * Reads the arguments in one pass over a default Options, so an option not given keeps its default
 * and a repeated one takes its last value.
 */
#include "service/command_line.h"

#include <charconv>
#include <string_view>

namespace lorvane::service {

std::optional<Options> ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  for (int k = 1; k < argc; ++k) {
    const std::string_view name = argv[k];
    if (name == "--key-from-stdin") {
      options.keyFromStdin = true;
      continue;
    }
    // Past the flag above, every option takes the next argument as its value.
    if (k + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++k];
    if (name == "--host") {
      options.host = value;
    } else if (name == "--port") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.port);
      // from_chars reads 80x as 80 without an error, so the end check is what refuses it; 0
      // passes.
      if (error != std::errc() || end != value.data() + value.size() || options.port < 0 || options.port > 65535)
        return std::nullopt;
    } else if (name == "--dictionary") {
      options.dictionary = value;
    } else if (name == "--port-file") {
      options.portFile = value;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace lorvane::service
