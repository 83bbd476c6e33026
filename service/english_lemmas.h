// The forms an inflected English word may come from, so that "dogs",
// "hoped", "stopped", "making", "bigger" or "quickly" find "dog", "hope",
// "stop", "make", "big" and "quick".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lorvane::service {

// The lower-case word's possible base forms, likeliest first: an irregular
// form's base ("went": "go"), then the word itself, then the forms the
// English suffix rules allow.
std::vector<std::string> BaseFormCandidates(std::string_view lowerCaseWord);

// Whether the lower-case word is a verb's past or past participle: "-ed"
// ("closed", "need" is not) or an irregular one ("seen", "left").
bool IsPastForm(std::string_view lowerCaseWord);

}  // namespace lorvane::service
