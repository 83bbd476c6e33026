#include "translate/url_parts.h"

#include <cctype>

namespace lorvane {
namespace {

constexpr std::string_view kScheme = "http://";

// Where the authority (host and optional port) starts and how long it is.
struct Authority {
  std::size_t start;
  std::size_t length;
};

Authority AuthorityOf(std::string_view url) {
  const std::size_t start = url.substr(0, kScheme.size()) == kScheme ? kScheme.size() : 0;
  const std::size_t slash = url.find('/', start);
  return {start, (slash == std::string_view::npos ? url.size() : slash) - start};
}

}  // namespace

std::string GetUrlHost(std::string_view url) {
  const Authority authority = AuthorityOf(url);
  std::string host(url.substr(authority.start, authority.length));
  host = host.substr(0, host.find(':'));
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

int GetUrlPort(std::string_view url) {
  const Authority authority = AuthorityOf(url);
  const std::string_view text = url.substr(authority.start, authority.length);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return 80;
  int port = 0;
  for (char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9' || port > 65535) break;
    port = port * 10 + (c - '0');
  }
  return port;
}

std::string GetUrlPath(std::string_view url) {
  // The path begins after the authority. (Searching for the host's text
  // instead would find "p" inside "http" for "http://p/x".)
  const Authority authority = AuthorityOf(url);
  const std::size_t slash = authority.start + authority.length;
  return slash < url.size() ? std::string(url.substr(slash)) : std::string("/");
}

}  // namespace lorvane
