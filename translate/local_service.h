// The translation service the gadget runs itself. When the configured
// service is on this machine and nothing answers on its port, the service
// program beside the gadget is started there, hidden; it ends when the
// gadget ends, however the gadget ends. A service elsewhere, or one already
// answering, is left alone.
#pragma once
#include <string>

#include "toolkit/win_handles.h"

namespace lorvane {

inline constexpr char kServiceProgram[] = "lorvane-translate.exe";

class LocalService {
 public:
  // programDir: the folder holding the service program and its dictionary.
  explicit LocalService(std::string programDir) : programDir_(std::move(programDir)) {}
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  // Starts the service for address (host[:port]) when it is ours to start;
  // true when it was started now. Answers within a few hundred milliseconds.
  bool EnsureRunning(const std::string& address);
  bool running() const;

 private:
  std::string programDir_;
  UniqueKernelHandle job_;  // closes with the gadget's process and takes the service with it
  UniqueKernelHandle process_;
};

// Whether something accepts connections on 127.0.0.1:port right now.
bool SomethingAnswersOn(int port);

// The gadget's own instance, for the program's lifetime: started from the
// program's folder, ended at exit. Returns at once: the probe and the start
// run on a thread of their own, never on the user-interface thread.
void StartLocalTranslationService(const std::string& address);

// For a translation's worker: when our own instance is starting for this
// address, waits until it answers (at most kServiceStartWaitMs), so that a
// drag made meanwhile is translated once the service is up, not lost.
void WaitForLocalTranslationService(const std::string& address);

inline constexpr int kServiceStartWaitMs = 10000;

}  // namespace lorvane
