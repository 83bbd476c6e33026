// The three parts of an "http://" (or scheme-less) URL the HTTP client needs.
#pragma once
#include <string>
#include <string_view>

namespace lorvane {

// The host, in lower case: "http://Srv:81/a" → "srv".
std::string GetUrlHost(std::string_view url);
// The port, 80 when none is given.
int GetUrlPort(std::string_view url);
// Everything from the first "/" after the host and port, query included; "/" when there is none.
std::string GetUrlPath(std::string_view url);

}  // namespace lorvane
