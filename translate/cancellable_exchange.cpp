// Winsock 2 before windows.h, which would otherwise bring in the old winsock.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "translate/cancellable_exchange.h"

#include <algorithm>
#include <memory>

#include "translate/http_plan.h"
#include "translate/http_wire.h"
#include "translate/winsock_owners.h"

namespace lorvane {
namespace {

using UniqueSocketEvent = UniqueHandle<WSAEVENT, NullIsInvalid<WSAEVENT, &WSACloseEvent>>;

struct AddressListFreer {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// The exchange's socket, connecting, with its network events on one event.
UniqueSocket StartConnecting(const HttpPlan& plan, WSAEVENT events) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  if (getaddrinfo(plan.host.c_str(), std::to_string(plan.port).c_str(), &hints, &found) != 0) return {};
  const std::unique_ptr<addrinfo, AddressListFreer> list(found);
  UniqueSocket s(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  // The selection also makes the socket non-blocking.
  if (!s || WSAEventSelect(s.get(), events, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0) return {};
  if (connect(s.get(), list->ai_addr, static_cast<int>(list->ai_addrlen)) != 0 && WSAGetLastError() != WSAEWOULDBLOCK)
    return {};
  return s;
}

// Sends what it can of the rest; false on a broken connection.
bool SendSome(SOCKET s, std::string_view& rest) {
  while (!rest.empty()) {
    const int sent = send(s, rest.data(), static_cast<int>(std::min<std::size_t>(rest.size(), 64 * 1024)), 0);
    if (sent == SOCKET_ERROR) return WSAGetLastError() == WSAEWOULDBLOCK;
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Appends what has arrived; false on a broken connection. closed: the peer
// has ended its side.
bool ReceiveSome(SOCKET s, std::string& received, bool& closed) {
  char chunk[4096];
  for (;;) {
    const int got = recv(s, chunk, sizeof chunk, 0);
    if (got == 0) {
      closed = true;
      return true;
    }
    if (got == SOCKET_ERROR) return WSAGetLastError() == WSAEWOULDBLOCK;
    received.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::string PostCancellably(const std::string& url, const std::string& headers, const std::string& body,
                            const ReplyBounds& bounds, HANDLE cancel) {
  const WinsockSession winsock;
  if (!winsock.ok()) return {};
  const HttpPlan plan = PlanHttpRequest(url, "POST", nullptr, headers, body);
  const UniqueSocketEvent events(WSACreateEvent());
  if (!events) return {};
  const UniqueSocket s = StartConnecting(plan, events.get());
  if (!s) return {};

  const std::string request = HttpRequestText(plan, body);
  std::string_view unsent = request;
  std::string received;
  bool connected = false, closed = false;
  const DWORD start = GetTickCount();
  const HANDLE waits[] = {cancel, events.get()};
  for (;;) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed > bounds.maxMilliseconds) return {};
    const DWORD wait = std::min<DWORD>(kHttpTimeoutMs, bounds.maxMilliseconds - elapsed);
    // The cancel event first: when both are signalled, the exchange ends.
    if (WSAWaitForMultipleEvents(2, waits, FALSE, wait, FALSE) != WSA_WAIT_EVENT_0 + 1) return {};
    WSANETWORKEVENTS happened{};
    if (WSAEnumNetworkEvents(s.get(), events.get(), &happened) != 0) return {};
    if (happened.lNetworkEvents & FD_CONNECT) {
      if (happened.iErrorCode[FD_CONNECT_BIT] != 0) return {};
      connected = true;
    }
    if (connected && !SendSome(s.get(), unsent)) return {};
    if (happened.lNetworkEvents & (FD_READ | FD_CLOSE)) {
      if (!ReceiveSome(s.get(), received, closed)) return {};
      closed = closed || (happened.lNetworkEvents & FD_CLOSE);
    }
    if (received.size() > bounds.maxBytes) return {};
    ReplyState reply = ReadReply(received, closed);
    if (reply.kind == ReplyState::Body) return std::move(reply.body);
    if (reply.kind == ReplyState::Failed) return {};
  }
}

}  // namespace lorvane
