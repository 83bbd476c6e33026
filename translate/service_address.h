// Where the translation service is: host[:port] as the user (or a test)
// stored it, or, when nothing is stored, the empty text: our own service,
// started by the gadget on a port it takes itself.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lorvane {

// The port of a service address that names this machine (127.0.0.1 or
// localhost); nothing for a service elsewhere, which is the user's to run.
std::optional<int> LocalServicePort(std::string_view address);

}  // namespace lorvane
