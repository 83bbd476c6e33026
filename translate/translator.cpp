#include "translate/translator.h"

#include <windows.h>

#include "toolkit/wide_text.h"
#include "translate/form_encoding.h"
#include "translate/translation_request.h"

namespace lorvane {
namespace {

// How long a run that got no answer waits for the gadget's own service to
// end, to tell a service that failed from one still loading its dictionary.
constexpr int kTroubleWaitMs = 1500;

std::optional<std::wstring> TroubleMessage(const LocalServiceStarter& ownService) {
  switch (ownService.Trouble(kTroubleWaitMs)) {
    case ServiceTrouble::CannotStart: return DesignText(kServiceCannotStartMessage);
    case ServiceTrouble::NoDictionary: return DesignText(kServiceNoDictionaryMessage);
    case ServiceTrouble::None: break;
  }
  return std::nullopt;
}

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
    ownService_.WaitUntilAnswering(service);
    bool answered = false;
    const TranslationIo io{LocalSecondsSince1970At8,
                           [this, &answered](const std::string& url, const std::string& body) {
                             std::string method = "POST", headers;
                             std::string reply = SendHttpRequest(url, method, nullptr, headers, body, nullptr, bounds_);
                             answered = !reply.empty();
                             return reply;
                           }};
    std::optional<std::wstring> shown;
    if (auto translation = RequestTranslation(source, suffix, service, io))
      shown = FromUtf8(*translation);
    else if (!answered)
      shown = TroubleMessage(ownService_);
    if (shown) tasks_.Post([show = show_, text = std::move(*shown)] { show(text); });
  });
}

}  // namespace lorvane
