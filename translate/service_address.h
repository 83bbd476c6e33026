// Where the translation service is: host[:port]. The build names a default,
// our own local service; a non-empty text stored by the user (or a test)
// overrides it without rebuilding.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#ifndef LORVANE_TRANSLATE_SERVICE
#define LORVANE_TRANSLATE_SERVICE "127.0.0.1:8555"
#endif

namespace lorvane {

inline constexpr char kDefaultTranslateService[] = LORVANE_TRANSLATE_SERVICE;

inline std::string ServiceAddressFrom(const std::string& storedOverride) {
  return storedOverride.empty() ? std::string(kDefaultTranslateService) : storedOverride;
}

// The port of a service address that names this machine (127.0.0.1 or
// localhost); nothing for a service elsewhere, which is the user's to run.
std::optional<int> LocalServicePort(std::string_view address);

}  // namespace lorvane
