#include "app/start_with_windows.h"

#include <windows.h>

#include "app/run_entry.h"
#include "toolkit/win_handles.h"

namespace lorvane {

bool WriteRunEntry(const std::wstring& data) {
  HKEY raw = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &raw, nullptr) != ERROR_SUCCESS)
    return false;
  UniqueRegKey key(raw);
  const std::wstring name(kRunValueName, kRunValueName + std::char_traits<char>::length(kRunValueName));
  return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool DeleteRunEntry() {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKeyPath, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &raw) != ERROR_SUCCESS)
    return false;
  UniqueRegKey key(raw);
  return RegDeleteValueA(key.get(), kRunValueName) == ERROR_SUCCESS;
}

}  // namespace lorvane
