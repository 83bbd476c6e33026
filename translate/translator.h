// Translations as the popup starts them, run one at a time on the
// translator's own worker thread, their results handed to the user-interface
// thread. One worker is enough: a run waits on a single peer, and the
// newest selection is the one worth a run. A run takes the source text and
// the direction as they stand when it is asked for. Asking again while a run
// is in flight cancels that run, and a run still waiting to start is
// replaced: the result box shows the latest selection's translation.
// Every wait of a run (for our own service's start, for the peer, for why
// the service is gone) also watches one cancel event, so the translator's
// end cancels a run instead of waiting out its time limits.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "toolkit/joinable_thread.h"
#include "toolkit/ui_tasks.h"
#include "toolkit/win_handles.h"
#include "translate/http_client.h"
#include "translate/own_service.h"

namespace lorvane {

// A reply larger or slower than this counts as none.
inline constexpr ReplyBounds kTranslationReplyBounds{16u * 1024 * 1024, 60000};
// How long the translator's end may take with a run in flight: the run is
// cancelled and its thread joined within this (about 10 ms here; the rest is
// room for a loaded machine's scheduling).
inline constexpr DWORD kTranslatorEndBoundMs = 1000;

class Translator {
 public:
  using Show = std::function<void(const std::wstring& translation)>;
  // serviceAddress gives the configured service, read at each request:
  // host[:port], or the empty text for our own; ownService is the gadget's
  // own instance, which says where a run's request goes (waited for while it
  // starts) and why it does not answer.
  Translator(UiTasks& tasks, std::shared_ptr<OwnService> ownService, std::function<std::string()> serviceAddress,
             Show show, ReplyBounds bounds = kTranslationReplyBounds);
  // Cancels the run in flight and ends the worker (within
  // kTranslatorEndBoundMs); nothing is posted after it.
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  // User-interface thread: asks for a run for this source text (UTF-8). When
  // no answer comes because the gadget's own service is gone, the run shows
  // why instead.
  void Translate(std::string source);
  // The direction combo box's selection handler.
  void OnDirectionChosen(int comboIndex);
  const std::string& directionSuffix() const { return directionSuffix_; }
  // Tests: waits until no run is asked for or in flight.
  void WaitForRuns();

 private:
  struct Request {
    std::string source;
    std::string suffix;
    std::string service;
  };
  void Work();
  // On the worker: what the result box should show for the request, if anything.
  std::optional<std::wstring> Run(const Request& request);

  UiTasks& tasks_;
  std::shared_ptr<OwnService> ownService_;
  std::function<std::string()> serviceAddress_;
  Show show_;
  ReplyBounds bounds_;
  std::string directionSuffix_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Request> waiting_;
  bool running_ = false;
  bool stopping_ = false;
  // Manual-reset: signalled to cancel the run in flight; reset, under the
  // lock, as each run starts.
  UniqueKernelHandle cancel_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  JoinableThread worker_;  // last: it starts once the members above are ready
};

}  // namespace lorvane
