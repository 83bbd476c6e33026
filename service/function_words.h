// Words whose dictionary senses do not serve a reader as they stand: the
// particles and grammatical words of Chinese sentences, and the English
// function words and modal verbs that no Chinese headword glosses alone.
#pragma once
#include <optional>
#include <string_view>

namespace lorvane::service {

// What a Chinese word says inside a sentence when that is the grammar it
// marks rather than its first sense: "" for a particle read as nothing
// (了, 着, 的), "by" for 被. Nothing for a word not listed. Their counts in a
// corpus come from their grammar, not from their senses.
std::optional<std::string_view> SentenceGlossOf(std::string_view headword);

// The Chinese for an English function word or modal verb, its usual
// renderings joined by "; ", most common first. Nothing for a word not listed.
std::optional<std::string_view> FunctionWordRendering(std::string_view lowerCaseWord);

}  // namespace lorvane::service
