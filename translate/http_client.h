// One complete HTTP exchange through WinINet: open, connect, send one
// request with the default headers, read the whole body, close. Blocks its
// thread (never the user-interface thread's: it dispatches no messages)
// until the exchange ends or its time limits pass, and cannot be cancelled:
// a worker that must end at once uses PostCancellably instead. Several
// threads may run it at once.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace lorvane {

// Limits for a reply from a peer that may never stop: past either, the
// exchange ends and counts as no reply.
struct ReplyBounds {
  std::size_t maxBytes;
  unsigned maxMilliseconds;
};

// The reply's body, empty for no reply. method and headers are normalised in
// the caller's variables; responseHeaders, when given, receives the raw
// response header block.
std::string SendHttpRequest(const std::string& url, std::string& method, const std::string* proxy, std::string& headers,
                            const std::string& body, std::string* responseHeaders = nullptr,
                            std::optional<ReplyBounds> bounds = std::nullopt);

}  // namespace lorvane
