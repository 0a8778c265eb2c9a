#pragma once

#include "RunControl.h"

namespace talvira {

// Runs a runner's runs for a Python caller: the interpreter's lock is released
// while they run on the runner's threads, and the calling thread wakes every
// few hundredths of a second to let Python handle its signals. When a handler
// raises (Ctrl-C: KeyboardInterrupt), the runs are cancelled at their next
// iteration, waited for, and the exception is left set for the caller to
// raise (Interrupted()). Called with the interpreter's lock held.
class PythonRunControl : public RunControl {
 public:
  void Run(MethodRunner& runner, int jobs) override;
  QString StopReason() const override;

  // Whether a signal handler raised while the runs went on: its exception is set.
  bool Interrupted() const { return interrupted_; }

 private:
  bool interrupted_ = false;
};

}  // namespace talvira
