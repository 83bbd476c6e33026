// Everything one HTTP exchange hands to WinINet, worked out before any call:
// where to connect, the method as normalised, the header block with its
// defaults, whether a body goes out, and the proxy list.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lorvane {

inline constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
inline constexpr unsigned kHttpTimeoutMs = 18000;

struct HttpPlan {
  std::string host;
  int port = 80;
  std::string path;
  std::string method;   // "POST" in any letter case as the caller wrote it, otherwise "GET"
  std::string headers;  // the caller's lines, then the defaults it lacks, then the content lines
  bool sendBody = false;
  std::optional<std::string> proxyList;  // "http=" + proxy; none for a direct connection
};

// method and headers are the caller's, as the exchange leaves them.
HttpPlan PlanHttpRequest(std::string_view url, std::string_view method, const std::string* proxy,
                         std::string_view headers, std::string_view body);

}  // namespace lorvane
