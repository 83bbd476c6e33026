// The start-with-Windows entries in the registry: the user's own Run key,
// which needs no rights, and the machine-wide Explorer policy Run key older
// versions wrote. The policy key is read by the 64-bit Explorer, so it is
// reached in the registry's 64-bit view even from the 32-bit exe. The
// user's entry's approval lives in the user's own StartupApproved key.
#pragma once
#include <string>

#include "app/run_entry.h"

namespace lorvane {

class RegistryRunEntries final : public RunEntries {
 public:
  std::optional<std::wstring> Read(RunScope scope) override;
  EntryChange WriteUser(const std::wstring& data) override;
  EntryChange Delete(RunScope scope) override;
  std::optional<std::vector<std::uint8_t>> ReadApproval() override;
  EntryChange MarkApproved() override;
};

}  // namespace lorvane
