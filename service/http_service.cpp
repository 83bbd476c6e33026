#include "service/http_service.h"

#include <httplib.h>

#include <thread>

#include "service/translation_service.h"

namespace lorvane::service {
namespace {

// The library refuses form-encoded bodies over its own limit before our query
// limit is checked; the build sets it to our body limit.
static_assert(CPPHTTPLIB_FORM_URL_ENCODED_PAYLOAD_MAX_LENGTH == kMaxBodyBytes);

// A restarted service takes its port at once even while connections it closed
// linger in TIME_WAIT (SO_REUSEADDR on POSIX). No second listener may share
// the port: on Windows SO_REUSEADDR would allow exactly that, so it is kept
// out with SO_EXCLUSIVEADDRUSE alone, and SO_REUSEPORT is never set.
void ListeningSocketOptions(socket_t sock) {
  int yes = 1;
#ifdef _WIN32
  setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes), sizeof yes);
#else
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
#endif
}

void Send(httplib::Response& response, const ServiceReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType);
}

}  // namespace

struct HttpService::Server {
  Server(const Dictionary& dictionary, std::string key) : dictionary(dictionary), gate{false, std::move(key)} {}
  const Dictionary& dictionary;
  RequestGate gate;  // set before Run, read by the workers
  httplib::Server http;
};

HttpService::HttpService(const Dictionary& dictionary, std::chrono::seconds peerTimeout, std::string key)
    : server_(std::make_unique<Server>(dictionary, std::move(key))) {
  httplib::Server& http = server_->http;
  http.set_payload_max_length(kMaxBodyBytes);
  http.set_socket_options(ListeningSocketOptions);
  http.set_read_timeout(peerTimeout);
  http.set_write_timeout(peerTimeout);
  http.set_keep_alive_timeout(peerTimeout.count());
  http.set_pre_routing_handler([&gate = server_->gate](const httplib::Request& request, httplib::Response& response) {
    const auto refusal = RefusalFor(gate, request.get_header_value("Host"), request.get_header_value(kKeyHeader));
    if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
    Send(response, *refusal);
    return httplib::Server::HandlerResponse::Handled;
  });
  http.Post(kTranslationPath, [&dictionary](const httplib::Request& request, httplib::Response& response) {
    Send(response, AnswerTranslation(dictionary, request.body));
  });
  // Refusals the library makes itself (too large, unknown path) get a body
  // of ours too, so no empty or HTML page reaches a client.
  http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const char* reason = response.status == 413   ? "the body is too large"
                         : response.status == 404 ? "only POST /transcontent is served"
                                                  : "the request was refused";
    Send(response, ErrorReply(response.status, reason));
  });
}

HttpService::~HttpService() = default;

int HttpService::Bind(const std::string& host, int port) {
  server_->gate.loopbackNamesOnly = IsLoopbackAddress(host);
  if (port == 0) return server_->http.bind_to_any_port(host);
  return server_->http.bind_to_port(host, port) ? port : -1;
}

// Chinese is answered from the start; the English index is built meanwhile,
// and an English request that comes first waits for it.
bool HttpService::Run() {
  std::thread prepare([this] { server_->dictionary.PrepareEnglish(); });
  const bool served = server_->http.listen_after_bind();
  prepare.join();
  return served;
}

void HttpService::Stop() { server_->http.stop(); }

}  // namespace lorvane::service
