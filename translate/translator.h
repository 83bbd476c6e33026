// Translations as the popup starts them: each on a worker thread of its own,
// blocking only that thread, its result handed to the user-interface thread.
// Runs share nothing: each takes the source text and the direction as they
// stand when it starts, and the run whose reply arrives last decides what
// the result box shows.
#pragma once
#include <functional>
#include <string>

#include "toolkit/ui_tasks.h"
#include "toolkit/worker_threads.h"
#include "translate/http_client.h"
#include "translate/local_service.h"

namespace lorvane {

// A reply larger or slower than this counts as none.
inline constexpr ReplyBounds kTranslationReplyBounds{16u * 1024 * 1024, 60000};

class Translator {
 public:
  using Show = std::function<void(const std::wstring& translation)>;
  // serviceAddress gives host[:port] of the translation service, read at
  // each run; ownService is the gadget's own instance, waited for while it
  // starts and asked why it does not answer.
  Translator(UiTasks& tasks, LocalServiceStarter& ownService, std::function<std::string()> serviceAddress, Show show,
             ReplyBounds bounds = kTranslationReplyBounds)
      : tasks_(tasks),
        ownService_(ownService),
        serviceAddress_(std::move(serviceAddress)),
        show_(std::move(show)),
        bounds_(bounds) {}

  // User-interface thread: starts a run for this source text (UTF-8). When
  // no answer comes because the gadget's own service is gone, the run shows
  // why instead.
  void Translate(std::string source);
  // The direction combo box's selection handler.
  void OnDirectionChosen(int comboIndex);
  const std::string& directionSuffix() const { return directionSuffix_; }
  // Waits for every run in flight.
  void WaitForRuns() { runs_.WaitForAll(); }

 private:
  UiTasks& tasks_;
  LocalServiceStarter& ownService_;
  std::function<std::string()> serviceAddress_;
  Show show_;
  ReplyBounds bounds_;
  std::string directionSuffix_;
  WorkerThreads runs_;  // last: its end waits for the runs, which use the members above
};

}  // namespace lorvane
