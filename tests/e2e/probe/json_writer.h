// JSON output of lvprobe: one value per run on stdout, texts as UTF-8.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace lvprobe {

// Builds JSON as plain strings, bottom up: the converters turn UTF-16 or GBK text into UTF-8,
// JsonString quotes and escapes it, and JsonObject and JsonArray join fragments that are already
// encoded. Nothing checks those fragments, so a caller must pass valid JSON to them. Print then
// writes the finished value as one line.
inline std::string Utf8FromWide(const std::wstring& wide) {
  int len = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
  std::string utf8(len, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), utf8.data(), len, nullptr, nullptr);
  return utf8;
}

// Goes through UTF-16, as Windows converts code page 936 only to and from wide text.
inline std::string Utf8FromGbk(const std::string& gbk) {
  if (gbk.empty()) return {};
  int wide_len = MultiByteToWideChar(936, 0, gbk.data(), (int)gbk.size(), nullptr, 0);
  std::wstring wide(wide_len, L'\0');
  MultiByteToWideChar(936, 0, gbk.data(), (int)gbk.size(), wide.data(), wide_len);
  return Utf8FromWide(wide);
}

// A JSON string literal of UTF-8 text.
inline std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and get escaped as control
  // characters.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += (char)c;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += (char)c;
    }
  }
  return out + "\"";
}

// A JSON string literal of GBK text.
inline std::string JsonText(const std::string& gbk) { return JsonString(Utf8FromGbk(gbk)); }

class JsonObject {
 public:
  JsonObject& Int(const char* key, long long v) { return Raw(key, std::to_string(v)); }
  JsonObject& Bool(const char* key, bool v) { return Raw(key, v ? "true" : "false"); }
  JsonObject& Text(const char* key, const std::string& gbk) { return Raw(key, JsonText(gbk)); }
  // The other setters end here. Neither key nor json is escaped; Int("x", 3).Int("y", 4) leaves
  // "x":3,"y":4 in body_, and Str adds the braces.
  JsonObject& Raw(const char* key, const std::string& json) {
    if (!body_.empty()) body_ += ',';
    body_ += '"';
    body_ += key;
    body_ += "\":";
    body_ += json;
    return *this;
  }
  std::string Str() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

inline std::string JsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]";
}

inline std::string JsonRect(const RECT& r) {
  return JsonObject()
      .Int("left", r.left)
      .Int("top", r.top)
      .Int("right", r.right)
      .Int("bottom", r.bottom)
      .Int("width", r.right - r.left)
      .Int("height", r.bottom - r.top)
      .Str();
}

// Flushes because a piped stdout is block-buffered, and idle and watch keep running after they
// print.
inline void Print(const std::string& json) {
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace lvprobe
