#include "service/http_service.h"

#include <httplib.h>

#include "service/translation_service.h"

namespace lorvane::service {
namespace {

void Send(httplib::Response& response, const ServiceReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

struct HttpService::Server {
  httplib::Server http;
};

HttpService::HttpService(const Dictionary& dictionary, std::chrono::seconds peerTimeout)
    : server_(std::make_unique<Server>()) {
  httplib::Server& http = server_->http;
  http.set_payload_max_length(kMaxBodyBytes);
  http.set_read_timeout(peerTimeout);
  http.set_write_timeout(peerTimeout);
  http.set_keep_alive_timeout(peerTimeout.count());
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
  if (port == 0) return server_->http.bind_to_any_port(host.c_str());
  return server_->http.bind_to_port(host.c_str(), port) ? port : -1;
}

bool HttpService::Run() { return server_->http.listen_after_bind(); }

void HttpService::Stop() { server_->http.stop(); }

}  // namespace lorvane::service
