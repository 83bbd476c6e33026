#include "translate/http_wire.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lorvane {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value of the named header in the head (status line excluded), if any.
std::optional<std::string_view> HeaderValue(std::string_view head, std::string_view name) {
  for (std::size_t at = head.find("\r\n"); at != std::string_view::npos && at + 2 < head.size();) {
    const std::size_t start = at + 2;
    const std::size_t end = std::min(head.find("\r\n", start), head.size());
    const std::string_view line = head.substr(start, end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && SameIgnoringCase(Trimmed(line.substr(0, colon)), name))
      return Trimmed(line.substr(colon + 1));
    at = end;
  }
  return std::nullopt;
}

std::optional<std::size_t> Number(std::string_view text, int base) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// A chunked body: whole once the zero-size chunk has come.
ReplyState Dechunked(std::string_view rest) {
  std::string body;
  for (;;) {
    const std::size_t lineEnd = rest.find("\r\n");
    if (lineEnd == std::string_view::npos) return {ReplyState::Incomplete, {}};
    const auto size = Number(rest.substr(0, lineEnd), 16);  // an extension after ";" is ignored
    if (!size) return {ReplyState::Failed, {}};
    if (*size == 0) return {ReplyState::Body, std::move(body)};
    if (rest.size() < lineEnd + 2 + *size + 2) return {ReplyState::Incomplete, {}};
    body.append(rest.substr(lineEnd + 2, *size));
    rest.remove_prefix(lineEnd + 2 + *size + 2);
  }
}

}  // namespace

std::string HttpRequestText(const HttpPlan& plan, std::string_view body) {
  std::string text = plan.method;
  text.append(" ").append(plan.path).append(" HTTP/1.1\r\n").append(plan.headers);
  text.append("User-Agent: ").append(kUserAgent).append("\r\n");
  text.append("Host: ").append(plan.host);
  if (plan.port != 80) text.append(":").append(std::to_string(plan.port));
  text.append("\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n");
  if (plan.sendBody) text.append(body);
  return text;
}

ReplyState ReadReply(std::string_view received, bool peerClosed) {
  const std::size_t headEnd = received.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return {peerClosed ? ReplyState::Failed : ReplyState::Incomplete, {}};
  const std::string_view head = received.substr(0, headEnd);
  const std::string_view rest = received.substr(headEnd + 4);
  // Any status: the body is what the peer said, as WinINet hands it over.
  if (head.substr(0, 7) != "HTTP/1.") return {ReplyState::Failed, {}};
  if (const auto coding = HeaderValue(head, "Transfer-Encoding"); coding && SameIgnoringCase(*coding, "chunked")) {
    ReplyState state = Dechunked(rest);
    if (state.kind == ReplyState::Incomplete && peerClosed) state.kind = ReplyState::Failed;
    return state;
  }
  if (const auto length = HeaderValue(head, "Content-Length")) {
    const auto bytes = Number(*length, 10);
    if (!bytes) return {ReplyState::Failed, {}};
    if (rest.size() >= *bytes) return {ReplyState::Body, std::string(rest.substr(0, *bytes))};
    return {peerClosed ? ReplyState::Failed : ReplyState::Incomplete, {}};
  }
  if (!peerClosed) return {ReplyState::Incomplete, {}};
  return {ReplyState::Body, std::string(rest)};
}

}  // namespace lorvane
