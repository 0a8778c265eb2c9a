#include "Interruption.h"

#include <atomic>
#include <csignal>
#include <iterator>

#include "CsvTarget.h"
#include "MethodRunner.h"

namespace talvira {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// What the handler may touch: lock-free atomics. Cancelling a runner is one
// too, and a runner is watched only while its threads run, so the handler
// never meets one that is gone.
std::atomic<int> firstSignal{0};
std::atomic<MethodRunner*> watched{nullptr};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler uses them");
static_assert(std::atomic<MethodRunner*>::is_always_lock_free, "the signal handler uses it");
static_assert(std::atomic<bool>::is_always_lock_free, "MethodRunner::Cancel is one store");
struct sigaction previous[std::size(kSignals)];

extern "C" void OnSignal(int signal) {
  int none = 0;
  if (firstSignal.compare_exchange_strong(none, signal)) {
    if (MethodRunner* runner = watched.load()) runner->Cancel();
    return;
  }
  // Asked again: the user no longer waits for the runs to stop.
  CsvTarget::RemoveTemporaries();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

Interruption::Interruption() {
  firstSignal.store(0);
  watched.store(nullptr);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    for (int other : kSignals) ::sigaddset(&action.sa_mask, other);
    ::sigaction(kSignals[i], &action, nullptr);
  }
}

Interruption::~Interruption() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], &previous[i], nullptr);
  }
  watched.store(nullptr);
}

void Interruption::Watch(MethodRunner* runner) {
  watched.store(runner);
  // A signal that came before the runner was watched.
  if (runner != nullptr && Signal() != 0) runner->Cancel();
}

void Interruption::Run(MethodRunner& runner, int jobs) {
  Watch(&runner);
  runner.Run(jobs);
  Watch(nullptr);
}

QString Interruption::StopReason() const {
  return Signal() == 0 ? QString() : Name(Signal());
}

int Interruption::Signal() const {
  return firstSignal.load();
}

QString Interruption::Name(int signal) {
  switch (signal) {
    case SIGINT:
      return QStringLiteral("SIGINT");
    case SIGTERM:
      return QStringLiteral("SIGTERM");
    case SIGHUP:
      return QStringLiteral("SIGHUP");
    default:
      return QStringLiteral("signal %1").arg(signal);
  }
}

}  // namespace talvira
