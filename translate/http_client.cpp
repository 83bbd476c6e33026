#include "translate/http_client.h"

#include <windows.h>

#include "toolkit/internet_handle.h"
#include "translate/http_plan.h"

namespace lorvane {
namespace {

constexpr DWORD kReadChunk = 512;
constexpr DWORD kResponseHeaderBuffer = 1024;

void SetTimeouts(HINTERNET request) {
  DWORD timeout = kHttpTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
    InternetSetOptionA(request, option, &timeout, sizeof(timeout));
}

// Reads the body to its end. With bounds, asks how much has arrived before
// each read: a read waits until its whole buffer is filled, which a server
// dripping a few bytes a second would stretch past any deadline.
std::string ReadBody(HINTERNET request, const std::optional<ReplyBounds>& bounds) {
  std::string reply;
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD wanted = kReadChunk;
    if (bounds) {
      DWORD available = 0;
      if (!InternetQueryDataAvailable(request, &available, 0, 0) || available == 0) break;
      wanted = available < kReadChunk ? available : kReadChunk;
    }
    char chunk[kReadChunk] = {};
    DWORD read = 0;
    if (!InternetReadFile(request, chunk, wanted, &read) || read == 0) break;
    reply.append(chunk, read);
    if (bounds && (reply.size() > bounds->maxBytes || GetTickCount() - start > bounds->maxMilliseconds)) return {};
  }
  return reply;
}

}  // namespace

std::string SendHttpRequest(const std::string& url, std::string& method, const std::string* proxy, std::string& headers,
                            const std::string& body, std::string* responseHeaders, std::optional<ReplyBounds> bounds) {
  const HttpPlan plan = PlanHttpRequest(url, method, proxy, headers, body);
  method = plan.method;
  headers = plan.headers;

  UniqueInternetHandle internet(
      plan.proxyList ? InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PROXY, plan.proxyList->c_str(), "", 0)
                     : InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!internet) return {};
  UniqueInternetHandle connection(InternetConnectA(
      internet.get(), plan.host.c_str(), static_cast<INTERNET_PORT>(plan.port), "", "", INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return {};
  UniqueInternetHandle request(HttpOpenRequestA(connection.get(), plan.method.c_str(), plan.path.c_str(), "HTTP/1.1",
                                                nullptr, nullptr, INTERNET_FLAG_RELOAD, 0));
  if (!request) return {};
  SetTimeouts(request.get());

  const auto headerLength = static_cast<DWORD>(plan.headers.size());
  if (plan.sendBody)
    HttpSendRequestA(request.get(), plan.headers.c_str(), headerLength, const_cast<char*>(body.data()),
                     static_cast<DWORD>(body.size()));
  else
    HttpSendRequestA(request.get(), plan.headers.c_str(), headerLength, nullptr, 0);

  std::string reply = ReadBody(request.get(), bounds);
  if (responseHeaders) {
    char buffer[kResponseHeaderBuffer] = {};
    DWORD length = kResponseHeaderBuffer;
    if (HttpQueryInfoA(request.get(), HTTP_QUERY_RAW_HEADERS_CRLF, buffer, &length, nullptr))
      *responseHeaders = std::string(buffer, strnlen(buffer, kResponseHeaderBuffer));
    else
      responseHeaders->clear();
  }
  return reply;  // the owners close the request, the connection and the session, in that order
}

}  // namespace lorvane
