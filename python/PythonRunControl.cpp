#include "PythonRunControl.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "MethodRunner.h"

namespace talvira {

namespace {
// How long the runs go on between two looks at the signals: a Ctrl-C is seen
// within this, and the runs stop at their next iteration after it.
constexpr auto kSignalPoll = std::chrono::milliseconds(20);
}  // namespace

void PythonRunControl::Run(MethodRunner& runner, int jobs) {
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  runner.Start(jobs, [&] {
    const std::lock_guard lock(mutex);
    finished = true;
    ended.notify_all();
  });
  for (;;) {
    {
      const pybind11::gil_scoped_release release;
      std::unique_lock lock(mutex);
      if (ended.wait_for(lock, kSignalPoll, [&] { return finished; })) break;
    }
    if (PyErr_CheckSignals() != 0) {
      interrupted_ = true;
      runner.Cancel();
      break;
    }
  }
  const pybind11::gil_scoped_release release;
  runner.Wait();
}

QString PythonRunControl::StopReason() const {
  return interrupted_ ? QStringLiteral("KeyboardInterrupt") : QString();
}

}  // namespace talvira
