// The gadget's settings: text values under HKEY_CURRENT_USER\Software\music.
#pragma once
#include <string>

namespace lorvane {

inline constexpr char kSettingsKey[] = "Software\\music";
inline constexpr char kBackgroundValue[] = "dz";        // path of the panel's background picture
inline constexpr char kStartupValue[] = "kj";           // "1": start with Windows was set
inline constexpr char kSpectrumOffValue[] = "pp";       // "1": the spectrum is hidden
inline constexpr char kTranslateServiceValue[] = "fy";  // host[:port] of another translation service

// The text of a value; the empty text when it is missing, not REG_SZ or
// unreasonably long.
std::string ReadSetting(const char* name);
bool WriteSetting(const char* name, const std::string& value);
bool DeleteSetting(const char* name);
// The same for values holding file paths, which may name characters the
// ANSI code page cannot hold (still REG_SZ, so older values read alike).
std::wstring ReadWideSetting(const char* name);
bool WriteWideSetting(const char* name, const std::wstring& value);

// The translation service to ask: the stored "fy" text; empty, our own.
std::string TranslationServiceAddress();

// Only the exact text "1" switches a flag on.
inline bool IsFlagSet(const std::string& value) { return value == "1"; }

}  // namespace lorvane
