#include "translate/win_integrity.h"

#include <cstddef>
#include <vector>

#include "toolkit/win_handles.h"

namespace lorvane {

namespace {

IntegrityReading IntegrityOfToken(HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<std::max_align_t> buffer(size / sizeof(std::max_align_t) + 1);
  auto* label = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data());
  if (!GetTokenInformation(token, TokenIntegrityLevel, label, size, &size)) return {};
  const PSID sid = label->Label.Sid;
  const UCHAR count = *GetSidSubAuthorityCount(sid);
  if (count == 0) return {};
  return {IntegrityReading::Kind::Level, *GetSidSubAuthority(sid, count - 1u)};
}

IntegrityReading Failure() {
  return {GetLastError() == ERROR_ACCESS_DENIED ? IntegrityReading::Kind::Denied : IntegrityReading::Kind::Unknown};
}

IntegrityReading IntegrityOfHandle(HANDLE process) {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &raw)) return Failure();
  const UniqueKernelHandle token(raw);
  return IntegrityOfToken(token.get());
}

}  // namespace

IntegrityReading IntegrityOfProcess(DWORD processId) {
  if (processId == 0) return {};
  const UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return Failure();
  return IntegrityOfHandle(process.get());
}

std::uint32_t OwnIntegrity() {
  const IntegrityReading own = IntegrityOfHandle(GetCurrentProcess());
  return own.kind == IntegrityReading::Kind::Level ? own.level : kMediumIntegrity;
}

}  // namespace lorvane
