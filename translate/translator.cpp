#include "translate/translator.h"

#include <windows.h>

#include "translate/code_pages.h"
#include "translate/form_encoding.h"
#include "translate/local_service.h"
#include "translate/translation_request.h"

namespace lorvane {
namespace {

std::int64_t LocalSecondsSince1970At8() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return SecondsSince1970At8(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

}  // namespace

void Translator::OnDirectionChosen(int comboIndex) {
  if (const char* suffix = DirectionSuffixFor(comboIndex)) directionSuffix_ = suffix;
}

void Translator::Translate(std::string source) {
  runs_.Start([this, source = std::move(source), suffix = directionSuffix_, service = serviceAddress_()] {
    // A drag made while our own service starts is sent once it answers.
    WaitForLocalTranslationService(service);
    const TranslationIo io{AnsiCharToUtf8, Utf8ToAnsi, LocalSecondsSince1970At8,
                           [this](const std::string& url, const std::string& body) {
                             std::string method = "POST", headers;
                             return SendHttpRequest(url, method, nullptr, headers, body, nullptr, bounds_);
                           }};
    if (auto shown = RequestTranslation(source, suffix, service, io))
      tasks_.Post([show = show_, text = std::move(*shown)] { show(text); });
  });
}

}  // namespace lorvane
