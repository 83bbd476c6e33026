// The request body as a form: key=value pairs joined by "&", percent-escaped,
// "+" standing for a space (raw spaces are taken as they are too).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lorvane::service {

// The decoded pairs; the first of a repeated key wins. Nothing when an
// escape is cut short or not hexadecimal.
std::optional<std::map<std::string, std::string, std::less<>>> ParseFormBody(std::string_view body);

}  // namespace lorvane::service
