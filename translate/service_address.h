// Where the translation service is: host[:port]. The build names a default,
// our own local service; a non-empty text stored by the user (or a test)
// overrides it without rebuilding.
#pragma once
#include <string>

#ifndef LORVANE_TRANSLATE_SERVICE
#define LORVANE_TRANSLATE_SERVICE "127.0.0.1:8555"
#endif

namespace lorvane {

inline constexpr char kDefaultTranslateService[] = LORVANE_TRANSLATE_SERVICE;

inline std::string ServiceAddressFrom(const std::string& storedOverride) {
  return storedOverride.empty() ? std::string(kDefaultTranslateService) : storedOverride;
}

}  // namespace lorvane
