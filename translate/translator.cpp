#include "translate/translator.h"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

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

// Our own service's key, as a header line; nothing for a service without one.
std::string KeyHeaderLines(const std::string& key) {
  return key.empty() ? std::string() : std::string(kServiceKeyHeader) + ": " + key + "\r\n";
}

std::int64_t LocalSecondsSince1970At8() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return SecondsSince1970At8(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

}  // namespace

// What the runs in flight share with the translator: where results go, until
// the translator is gone, and how many runs are still out.
struct Translator::Runs {
  Runs(UiTasks& tasks, Translator::Show show) : tasks(&tasks), show(std::move(show)) {}

  void Deliver(std::wstring text) {
    std::lock_guard lock(mutex);
    if (tasks) tasks->Post([show = show, text = std::move(text)] { show(text); });
  }
  void Ended() {
    std::lock_guard lock(mutex);
    --inFlight;
    ended.notify_all();
  }

  std::mutex mutex;
  std::condition_variable ended;
  UiTasks* tasks;  // null once the translator is gone
  Translator::Show show;
  int inFlight = 0;
};

Translator::Translator(UiTasks& tasks, std::shared_ptr<LocalServiceStarter> ownService,
                       std::function<std::string()> serviceAddress, Show show, ReplyBounds bounds)
    : ownService_(std::move(ownService)),
      serviceAddress_(std::move(serviceAddress)),
      bounds_(bounds),
      runs_(std::make_shared<Runs>(tasks, std::move(show))) {}

Translator::~Translator() {
  std::lock_guard lock(runs_->mutex);
  runs_->tasks = nullptr;
}

void Translator::WaitForRuns() {
  std::unique_lock lock(runs_->mutex);
  runs_->ended.wait(lock, [this] { return runs_->inFlight == 0; });
}

void Translator::OnDirectionChosen(int comboIndex) {
  if (const char* suffix = DirectionSuffixFor(comboIndex)) directionSuffix_ = suffix;
}

void Translator::Translate(std::string source) {
  {
    std::lock_guard lock(runs_->mutex);
    ++runs_->inFlight;
  }
  // Detached: the run holds everything it uses (see the header).
  std::thread([runs = runs_, ownService = ownService_, bounds = bounds_, source = std::move(source),
               suffix = directionSuffix_, service = serviceAddress_()] {
    // A drag made while our own service starts is sent once it answers.
    const std::optional<ServiceEndpoint> endpoint = ownService->EndpointFor(service);
    bool answered = false;
    std::optional<std::wstring> shown;
    if (endpoint) {
      const TranslationIo io{LocalSecondsSince1970At8, [&](const std::string& url, const std::string& body) {
                               std::string method = "POST", headers = KeyHeaderLines(endpoint->key);
                               std::string reply =
                                   SendHttpRequest(url, method, nullptr, headers, body, nullptr, bounds);
                               answered = !reply.empty();
                               return reply;
                             }};
      if (auto translation = RequestTranslation(source, suffix, endpoint->address, io)) shown = FromUtf8(*translation);
    }
    if (!shown && !answered) shown = TroubleMessage(*ownService);
    if (shown) runs->Deliver(std::move(*shown));
    runs->Ended();
  }).detach();
}

}  // namespace lorvane
