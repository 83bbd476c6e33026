// One request to /transcontent, from its form body to the reply's status,
// type and bytes. Everything between HTTP and the dictionary lives here, so
// it is tested without a socket.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "service/dictionary.h"

namespace lorvane::service {

inline constexpr char kTranslationPath[] = "/transcontent";
// Longest query taken, in bytes of UTF-8 once decoded.
inline constexpr std::size_t kMaxQueryBytes = 4096;
// Longest request body taken; longer ones are refused before they are read.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;

struct ServiceReply {
  int status = 200;
  std::string contentType;
  std::string body;
};

// Errors are plain text starting "error:", never one of the reply forms.
ServiceReply ErrorReply(int status, std::string_view reason);

ServiceReply AnswerTranslation(const Dictionary& dictionary, std::string_view formBody);

}  // namespace lorvane::service
