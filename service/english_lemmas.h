// The forms an inflected English word may come from, so that "dogs",
// "loved", "stopped" or "making" find "dog", "love", "stop" and "make".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lorvane::service {

// The lower-case word itself first, then its possible base forms, likeliest first.
std::vector<std::string> BaseFormCandidates(std::string_view lowerCaseWord);

}  // namespace lorvane::service
