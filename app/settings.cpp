#include "app/settings.h"

#include <windows.h>

#include "toolkit/win_handles.h"
#include "translate/service_address.h"

namespace lorvane {

namespace {
// Settings are short texts; anything longer is not ours.
constexpr DWORD kMaxValueBytes = 4096;
}  // namespace

std::string ReadSetting(const char* name) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS) return {};
  UniqueRegKey key(raw);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0 || size > kMaxValueBytes) return {};
  std::string text(size, '\0');
  if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return {};
  text.resize(size);
  // The stored terminator (or a missing one) is not part of the text.
  const std::size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return text;
}

bool WriteSetting(const char* name, const std::string& value) {
  HKEY raw = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr) !=
      ERROR_SUCCESS)
    return false;
  UniqueRegKey key(raw);
  return RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool DeleteSetting(const char* name) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) return false;
  UniqueRegKey key(raw);
  return RegDeleteValueA(key.get(), name) == ERROR_SUCCESS;
}

std::string TranslationServiceAddress() { return ServiceAddressFrom(ReadSetting(kTranslateServiceValue)); }

}  // namespace lorvane
