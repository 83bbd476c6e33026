// Translations as the popup starts them: each on a worker thread of its own,
// blocking only that thread, its result handed to the user-interface thread.
// Runs share nothing: each takes the source text and the direction as they
// stand when it starts, and the run whose reply arrives last decides what
// the result box shows. A run keeps alive what it uses, so the translator's
// end never waits for a peer: runs still waiting then are let go, their
// results dropped, and they end with their time limit or with the process.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "toolkit/ui_tasks.h"
#include "translate/http_client.h"
#include "translate/local_service.h"

namespace lorvane {

// A reply larger or slower than this counts as none.
inline constexpr ReplyBounds kTranslationReplyBounds{16u * 1024 * 1024, 60000};

class Translator {
 public:
  using Show = std::function<void(const std::wstring& translation)>;
  // serviceAddress gives the configured service, read at each run: host[:port],
  // or the empty text for our own; ownService is the gadget's own instance,
  // which says where a run's request goes (waited for while it starts) and
  // why it does not answer.
  Translator(UiTasks& tasks, std::shared_ptr<LocalServiceStarter> ownService,
             std::function<std::string()> serviceAddress, Show show, ReplyBounds bounds = kTranslationReplyBounds);
  // Returns at once; nothing is shown after it.
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  // User-interface thread: starts a run for this source text (UTF-8). When
  // no answer comes because the gadget's own service is gone, the run shows
  // why instead.
  void Translate(std::string source);
  // The direction combo box's selection handler.
  void OnDirectionChosen(int comboIndex);
  const std::string& directionSuffix() const { return directionSuffix_; }
  // Waits for every run in flight.
  void WaitForRuns();

 private:
  struct Runs;

  std::shared_ptr<LocalServiceStarter> ownService_;
  std::function<std::string()> serviceAddress_;
  ReplyBounds bounds_;
  std::string directionSuffix_;
  std::shared_ptr<Runs> runs_;  // shared with the runs in flight
};

}  // namespace lorvane
