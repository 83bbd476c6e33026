#include "service/request_gate.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lorvane::service {
namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Four decimal parts of 0 to 255, the first 127.
bool IsLoopbackIpv4(std::string_view text) {
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = part < 3 ? text.find('.') : text.size();
    if (dot == std::string_view::npos) return false;
    const std::string_view digits = text.substr(0, dot);
    int value = 0;
    if (!IsDigits(digits) || digits.size() > 3) return false;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value > 255 || (part == 0 && value != 127)) return false;
    text.remove_prefix(part < 3 ? dot + 1 : dot);
  }
  return text.empty();
}

}  // namespace

bool IsLoopbackAddress(std::string_view host) {
  return IsLoopbackIpv4(host) || EqualsIgnoringCase(host, "localhost") || host == "::1";
}

bool IsLoopbackHostHeader(std::string_view host) {
  std::string_view name = host;
  if (name.starts_with("[")) {
    const std::size_t close = name.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view rest = name.substr(close + 1);
    if (!rest.empty() && !(rest[0] == ':' && IsDigits(rest.substr(1)))) return false;
    return name.substr(1, close - 1) == "::1";
  }
  if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
    if (!IsDigits(name.substr(colon + 1))) return false;
    name = name.substr(0, colon);
  }
  return IsLoopbackIpv4(name) || EqualsIgnoringCase(name, "localhost");
}

bool IsAcceptableKey(std::string_view key) {
  return key.size() >= kMinKeyDigits &&
         std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool KeysMatch(std::string_view expected, std::string_view given) {
  // The length is no secret (every key the gadget makes has the same); the
  // digits are compared all the way, whichever differs first.
  if (expected.size() != given.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
  return difference == 0;
}

std::optional<ServiceReply> RefusalFor(const RequestGate& gate, std::string_view hostHeader,
                                       std::string_view keyHeader) {
  // 421 Misdirected Request: the name asked for is not this service's, a
  // different answer from a missing key, so a client told the wrong name
  // can tell which it got wrong.
  if (gate.loopbackNamesOnly && !IsLoopbackHostHeader(hostHeader))
    return ErrorReply(421, "a service on this machine answers only to 127.0.0.1, localhost or [::1]");
  if (!gate.key.empty() && !KeysMatch(gate.key, keyHeader))
    return ErrorReply(403, "the request does not carry this service's key");
  return std::nullopt;
}

}  // namespace lorvane::service
