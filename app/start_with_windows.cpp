#include "app/start_with_windows.h"

#include <windows.h>

#include "toolkit/win_handles.h"

namespace lorvane {

namespace {

// A command line of more is no entry of ours.
constexpr DWORD kMaxEntryBytes = 64 * 1024;
// An approval value of more is none Task Manager wrote.
constexpr DWORD kMaxApprovalBytes = 64;

struct RunKey {
  HKEY root;
  const wchar_t* path;
  REGSAM view;
};

RunKey KeyOf(RunScope scope) {
  if (scope == RunScope::User) return {HKEY_CURRENT_USER, kUserRunKeyPath, 0};
  return {HKEY_LOCAL_MACHINE, kMachineRunKeyPath, KEY_WOW64_64KEY};
}

// An absent key and an absent value both count as Missing, so a delete with nothing to remove
// differs from one refused for lack of rights.
EntryChange ChangeOf(LSTATUS status) {
  if (status == ERROR_SUCCESS) return EntryChange::Done;
  if (status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND) return EntryChange::Missing;
  if (status == ERROR_ACCESS_DENIED) return EntryChange::Denied;
  return EntryChange::Failed;
}

}  // namespace

std::optional<std::wstring> RegistryRunEntries::Read(RunScope scope) {
  const RunKey where = KeyOf(scope);
  HKEY raw = nullptr;
  if (RegOpenKeyExW(where.root, where.path, 0, KEY_QUERY_VALUE | where.view, &raw) != ERROR_SUCCESS)
    return std::nullopt;
  UniqueRegKey key(raw);
  DWORD type = 0;
  DWORD size = 0;
  // The first query fetches only type and byte size, so oversized or non-text data is turned down
  // before a buffer is allocated.
  if (RegQueryValueExW(key.get(), kRunValueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size > kMaxEntryBytes) return std::nullopt;
  // The extra character leaves room beyond the data: 10 stored bytes give 6 characters, cut to 5
  // after the read and to 4 at a closing null. If the value grows between the queries, the second
  // one fails and nothing is returned.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.get(), kRunValueName, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // The stored terminator is not trusted.
  text.resize(std::min<std::size_t>(size / sizeof(wchar_t), text.size()));
  if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  return text;
}

EntryChange RegistryRunEntries::WriteUser(const std::wstring& data) {
  HKEY raw = nullptr;
  const LSTATUS created = RegCreateKeyExW(HKEY_CURRENT_USER, kUserRunKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_SET_VALUE, nullptr, &raw, nullptr);
  // Creating the key makes an absent one, so a not-found status here is a failure, not a Missing
  // entry.
  if (created != ERROR_SUCCESS)
    return ChangeOf(created) == EntryChange::Missing ? EntryChange::Failed : ChangeOf(created);
  UniqueRegKey key(raw);
  return ChangeOf(RegSetValueExW(key.get(), kRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                 static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))));
}

std::optional<std::vector<std::uint8_t>> RegistryRunEntries::ReadApproval() {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUserApprovedKeyPath, 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
    return std::nullopt;
  UniqueRegKey key(raw);
  std::vector<std::uint8_t> value(kMaxApprovalBytes);
  DWORD type = 0;
  DWORD size = kMaxApprovalBytes;
  if (RegQueryValueExW(key.get(), kRunValueName, nullptr, &type, value.data(), &size) != ERROR_SUCCESS ||
      type != REG_BINARY)
    return std::nullopt;
  value.resize(size);
  return value;
}

EntryChange RegistryRunEntries::MarkApproved() {
  HKEY raw = nullptr;
  const LSTATUS created = RegCreateKeyExW(HKEY_CURRENT_USER, kUserApprovedKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_SET_VALUE, nullptr, &raw, nullptr);
  if (created != ERROR_SUCCESS) return EntryChange::Failed;
  UniqueRegKey key(raw);
  return ChangeOf(RegSetValueExW(key.get(), kRunValueName, 0, REG_BINARY, kApprovedEnabled, sizeof kApprovedEnabled));
}

EntryChange RegistryRunEntries::Delete(RunScope scope) {
  const RunKey where = KeyOf(scope);
  HKEY raw = nullptr;
  const LSTATUS opened = RegOpenKeyExW(where.root, where.path, 0, KEY_SET_VALUE | where.view, &raw);
  if (opened != ERROR_SUCCESS) return ChangeOf(opened);
  UniqueRegKey key(raw);
  return ChangeOf(RegDeleteValueW(key.get(), kRunValueName));
}

}  // namespace lorvane
