// Any text as the service's URL: host, port and path come out without a
// fault, and the host and path never reach outside the URL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "translate/url_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const std::string host = lorvane::GetUrlHost(url);
  const std::string path = lorvane::GetUrlPath(url);
  const int port = lorvane::GetUrlPort(url);

  if (host.size() > url.size() || host.find_first_of(":/") != std::string::npos) std::abort();
  if (path.empty() || path[0] != '/') std::abort();
  if (path != "/" && url.find(path) == std::string_view::npos) std::abort();
  if (port < 0) std::abort();
  return 0;
}
