/*
 * Turns a request's parts into the values needed to connect and send, without touching the
 * network. The URL supplies host, port and path, and the method is settled early because it later
 * decides whether a body and its content lines go out. The caller's headers stay in front, and a
 * default joins only where its name is missing.
 */
#include "translate/http_plan.h"

#include <algorithm>
#include <cctype>

#include "translate/url_parts.h"

namespace lorvane {
namespace {

constexpr char kAcceptLine[] =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

bool ContainsIgnoringCase(std::string_view text, std::string_view needle) {
  const auto same = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), needle.begin(), needle.end(), same) != text.end();
}

bool IsPost(std::string_view method) { return method.size() == 4 && ContainsIgnoringCase(method, "POST"); }

}  // namespace

HttpPlan PlanHttpRequest(std::string_view url, std::string_view method, const std::string* proxy,
                         std::string_view headers, std::string_view body) {
  HttpPlan plan;
  plan.host = GetUrlHost(url);
  plan.port = GetUrlPort(url);
  plan.path = GetUrlPath(url);
  plan.method = IsPost(method) ? std::string(method) : std::string("GET");
  if (proxy) plan.proxyList = "http=" + *proxy;

  // Lines are appended directly, so a non-empty block from the caller must already end in a line
  // break.
  plan.headers = headers;
  // The colon and space keep an Accept-Language line from counting as Accept.
  if (!ContainsIgnoringCase(plan.headers, "Accept: ")) plan.headers += kAcceptLine;
  if (!ContainsIgnoringCase(plan.headers, "Referer: ")) {
    plan.headers += "Referer: ";
    plan.headers += url;
    plan.headers += "\r\n";
  }
  if (!ContainsIgnoringCase(plan.headers, "Accept-Language: ")) plan.headers += "Accept-Language: zh-cn\r\n";

  // A PUT has become GET by now, so its body stays behind.
  plan.sendBody = plan.method != "GET";
  if (plan.sendBody && !body.empty()) {
    plan.headers += "Content-Type: application/x-www-form-urlencoded\r\n";
    plan.headers += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  return plan;
}

}  // namespace lorvane
