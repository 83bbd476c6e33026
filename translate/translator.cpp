#include "translate/translator.h"

#include "toolkit/wide_text.h"
#include "translate/cancellable_exchange.h"
#include "translate/form_encoding.h"
#include "translate/translation_request.h"

namespace lorvane {
namespace {

// How long a run that got no answer waits for the gadget's own service to
// end, to tell a service that failed from one still loading its dictionary.
constexpr int kTroubleWaitMs = 1500;

std::optional<std::wstring> TroubleMessage(const OwnService& ownService, HANDLE cancel) {
  switch (ownService.Trouble(kTroubleWaitMs, cancel)) {
    case ServiceTrouble::CannotStart: return DesignText(kServiceCannotStartMessage);
    case ServiceTrouble::NoDictionary: return DesignText(kServiceNoDictionaryMessage);
    case ServiceTrouble::FolderTooDeep: return DesignText(kServiceFolderTooDeepMessage);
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

Translator::Translator(UiTasks& tasks, std::shared_ptr<OwnService> ownService,
                       std::function<std::string()> serviceAddress, Show show, ReplyBounds bounds)
    : tasks_(tasks),
      ownService_(std::move(ownService)),
      serviceAddress_(std::move(serviceAddress)),
      show_(std::move(show)),
      bounds_(bounds),
      worker_([this] { Work(); }) {}

Translator::~Translator() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    SetEvent(cancel_.get());
  }
  changed_.notify_all();
  worker_.Join();
}

void Translator::WaitForRuns() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

void Translator::OnDirectionChosen(int comboIndex) {
  if (const char* suffix = DirectionSuffixFor(comboIndex)) directionSuffix_ = suffix;
}

void Translator::Translate(std::string source) {
  Request request{std::move(source), directionSuffix_, serviceAddress_()};
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(request);
    if (running_) SetEvent(cancel_.get());  // the newer selection replaces it
  }
  changed_.notify_all();
}

void Translator::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    if (stopping_) return;
    const Request request = std::move(*waiting_);
    waiting_.reset();
    ResetEvent(cancel_.get());
    running_ = true;
    lock.unlock();
    std::optional<std::wstring> shown = Run(request);
    lock.lock();
    running_ = false;
    // A cancelled run shows nothing: a newer one follows, or the translator ends.
    if (shown && WaitForSingleObject(cancel_.get(), 0) != WAIT_OBJECT_0)
      tasks_.Post([show = show_, text = std::move(*shown)] { show(text); });
    changed_.notify_all();
  }
}

std::optional<std::wstring> Translator::Run(const Request& request) {
  const HANDLE cancel = cancel_.get();
  // A drag made while our own service starts is sent once it answers.
  const std::optional<ServiceEndpoint> endpoint = ownService_->EndpointFor(request.service, cancel);
  bool answered = false;
  std::optional<std::wstring> shown;
  if (endpoint) {
    const TranslationIo io{LocalSecondsSince1970At8, [&](const std::string& url, const std::string& body) {
                             std::string reply =
                                 PostCancellably(url, KeyHeaderLines(endpoint->key), body, bounds_, cancel);
                             answered = !reply.empty();
                             return reply;
                           }};
    if (auto translation = RequestTranslation(request.source, request.suffix, endpoint->address, io))
      shown = FromUtf8(*translation);
  }
  if (!shown && !answered && WaitForSingleObject(cancel, 0) != WAIT_OBJECT_0)
    shown = TroubleMessage(*ownService_, cancel);
  return shown;
}

}  // namespace lorvane
