// Which requests the service takes at all, decided from two header values
// before any routing: the Host a client named, and the key it carries. Plain
// text in, a refusal or nothing out, so the rule is tested without a socket.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "service/translation_service.h"

namespace lorvane::service {

inline constexpr char kKeyHeader[] = "X-Lorvane-Key";
// Shortest key taken, in hex digits (128 bits).
inline constexpr std::size_t kMinKeyDigits = 32;

struct RequestGate {
  // Set when the service listens on a loopback address: only loopback names
  // may appear in Host, so that a web page whose own name was rebound to
  // 127.0.0.1 cannot reach it from a browser.
  bool loopbackNamesOnly = false;
  // Every request must carry this key; empty: none is asked.
  std::string key;
};

// 127.x.x.x, localhost or ::1: an address only this machine reaches.
bool IsLoopbackAddress(std::string_view host);
// A Host header value naming this machine: 127.x.x.x, localhost or [::1],
// each with an optional :port.
bool IsLoopbackHostHeader(std::string_view host);
// A key as the gadget makes one: hex digits only, at least kMinKeyDigits.
bool IsAcceptableKey(std::string_view key);
// Equal texts, taking the same time wherever they differ.
bool KeysMatch(std::string_view expected, std::string_view given);

// Nothing when the request may go on; otherwise the reply refusing it. A
// header the request lacks reads as the empty text.
std::optional<ServiceReply> RefusalFor(const RequestGate& gate, std::string_view hostHeader,
                                       std::string_view keyHeader);

}  // namespace lorvane::service
