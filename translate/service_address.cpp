#include "translate/service_address.h"

#include "translate/url_parts.h"

namespace lorvane {

std::optional<int> LocalServicePort(std::string_view address) {
  const std::string host = GetUrlHost(address);
  if (host != "127.0.0.1" && host != "localhost") return std::nullopt;
  const int port = GetUrlPort(address);
  if (port <= 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace lorvane
