// One HTTP exchange on a socket of our own, for a worker that must give up at
// once when told: every wait (connecting, sending, reading) also watches a
// cancel event. Not WinINet: under Wine, closing a WinINet handle from
// another thread leaves a call blocked on a silent peer waiting out its
// whole receive timeout.
#pragma once
#include <windows.h>

#include <string>

#include "translate/http_client.h"

namespace lorvane {

// Posts body to url with the caller's header lines (plus the defaults
// PlanHttpRequest adds) and returns the reply's body; empty for no reply,
// for one past the bounds or silent for kHttpTimeoutMs, and as soon as
// cancel (a manual-reset event) is signalled. The host's name, when it is
// one, is looked up before any wait: that alone is not cancelled.
std::string PostCancellably(const std::string& url, const std::string& headers, const std::string& body,
                            const ReplyBounds& bounds, HANDLE cancel);

}  // namespace lorvane
