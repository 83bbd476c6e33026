#include "app/settings.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/wide_text.h"
#include "toolkit/win_handles.h"

namespace lorvane {

namespace {
// Settings are short texts, the longest a path of 32767 UTF-16 characters;
// anything longer is not ours.
constexpr DWORD kMaxValueBytes = 64 * 1024;
}  // namespace

namespace {

// The bytes of a REG_SZ value, at most kMaxValueBytes; nothing when the value
// is missing, of another type or too long. The stored terminator is not
// trusted: the caller cuts at the first zero.
template <typename Char, typename Query>
std::basic_string<Char> ReadText(const char* name, Query query) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS) return {};
  UniqueRegKey key(raw);
  DWORD type = 0;
  DWORD size = 0;
  // With no buffer, this first query reports just the type and the size in bytes, which are
  // checked before anything is allocated.
  if (query(key.get(), name, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  if (type != REG_SZ || size == 0 || size > kMaxValueBytes) return {};
  // The extra character makes room for a size that is no multiple of the character: 5 bytes read
  // as wchar_t give 5 / 2 + 1 = 3 characters, 6 bytes.
  std::basic_string<Char> text(size / sizeof(Char) + 1, Char{});
  // The value may have changed since the first query, so the type is checked again; one that
  // outgrew the buffer fails here and reads as empty.
  if (query(key.get(), name, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS || type != REG_SZ)
    return {};
  // size now holds the bytes really read; an incomplete last character is dropped.
  text.resize(std::min<std::size_t>(size / sizeof(Char), text.size()));
  const std::size_t end = text.find(Char{});
  if (end != std::basic_string<Char>::npos) text.resize(end);
  return text;
}

}  // namespace

std::string ReadSetting(const char* name) {
  return ReadText<char>(name, [](HKEY key, const char* value, DWORD* type, BYTE* data, DWORD* size) {
    return RegQueryValueExA(key, value, nullptr, type, data, size);
  });
}

std::wstring ReadWideSetting(const char* name) {
  // The wide query needs a wide name, so the name ReadText passes along goes unused.
  const std::wstring wideName = DesignText(name);
  return ReadText<wchar_t>(name, [&wideName](HKEY key, const char*, DWORD* type, BYTE* data, DWORD* size) {
    return RegQueryValueExW(key, wideName.c_str(), nullptr, type, data, size);
  });
}

bool WriteWideSetting(const char* name, const std::wstring& value) {
  HKEY raw = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr) !=
      ERROR_SUCCESS)
    return false;
  UniqueRegKey key(raw);
  // The size counts bytes and includes the terminator: "ab" is stored as (2 + 1) * 2 = 6 bytes.
  return RegSetValueExW(key.get(), DesignText(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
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
  // Also false when the value was not there to delete.
  return RegDeleteValueA(key.get(), name) == ERROR_SUCCESS;
}

std::string TranslationServiceAddress() { return ReadSetting(kTranslateServiceValue); }

}  // namespace lorvane
