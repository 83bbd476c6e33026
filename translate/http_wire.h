// The bytes of one HTTP/1.1 exchange on a socket of our own: the request as
// it goes out, and the body once enough of the reply has come in.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "translate/http_plan.h"

namespace lorvane {

// The request line, the plan's headers, the lines WinINet would add (agent,
// host, no cache), a Connection: close that ends the reply with the
// connection, then the body when the plan sends one.
std::string HttpRequestText(const HttpPlan& plan, std::string_view body);

// What the reply bytes so far say: Incomplete while more must come, Failed
// for bytes that are no HTTP/1.x reply or end too soon, Body (of any status)
// once it is whole: Content-Length met, the last chunk read, or the peer gone
// after a head that names neither.
struct ReplyState {
  enum Kind { Incomplete, Failed, Body } kind;
  std::string body;
};
ReplyState ReadReply(std::string_view received, bool peerClosed);

}  // namespace lorvane
