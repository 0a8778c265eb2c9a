#pragma once

#include <QString>

namespace talvira {

class MethodRunner;

// How a front end waits for a runner's runs and stops them early: the batch
// tool on its signals (Interruption), the Python module on Ctrl-C.
class RunControl {
 public:
  virtual ~RunControl() = default;
  // Runs `runner` on `jobs` threads; returns when every run has ended.
  virtual void Run(MethodRunner& runner, int jobs) = 0;
  // What stopped the runs before their end, as a summary names it ("SIGINT");
  // empty when nothing did.
  virtual QString StopReason() const = 0;
};

}  // namespace talvira
