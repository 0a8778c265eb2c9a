#pragma once

#include <QString>

#include "RunControl.h"

namespace talvira {

class MethodRunner;

// SIGINT, SIGTERM and SIGHUP while runs go on: the first one stops the runs at
// their next iteration, so that what they finished can still be reported; a
// second one ends the process by that signal, after removing the CSV targets'
// temporary files. The handler only records the signal and cancels the watched
// runner, both lock-free atomic stores. A signal the caller
// ignores (nohup) stays ignored. One at a time; the previous handlers come back
// when it goes.
class Interruption : public RunControl {
 public:
  Interruption();
  ~Interruption() override;
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  // The runner to cancel (null for none); cancelled at once if a signal came already.
  void Watch(MethodRunner* runner);

  // Watches `runner` while it runs.
  void Run(MethodRunner& runner, int jobs) override;
  // The first signal's name, empty for none.
  QString StopReason() const override;

  // The first signal that came, 0 for none.
  int Signal() const;
  // Its name as the batch tool reports it, e.g. "SIGINT".
  static QString Name(int signal);
};

}  // namespace talvira
