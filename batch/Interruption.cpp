#include "Interruption.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "CsvTarget.h"
#include "MethodRunner.h"

namespace talvira {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char kWake = 's';
constexpr char kQuit = 'q';

// What the handler may touch: lock-free atomics and a pipe's descriptor.
std::atomic<int> firstSignal{0};
std::atomic<int> wakeDescriptor{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler uses them");
struct sigaction previous[std::size(kSignals)];

extern "C" void OnSignal(int signal) {
  int none = 0;
  if (firstSignal.compare_exchange_strong(none, signal)) {
    const int saved = errno;
    const int fd = wakeDescriptor.load();
    if (fd >= 0) {
      [[maybe_unused]] const ssize_t written = ::write(fd, &kWake, 1);
    }
    errno = saved;
    return;
  }
  // Asked again: the user no longer waits for the runs to stop.
  CsvTarget::RemoveTemporaries();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

Interruption::Interruption() {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  firstSignal.store(0);
  wakeDescriptor.store(pipe_[1]);
  listener_ = std::thread(&Interruption::Listen, this);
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
  wakeDescriptor.store(-1);
  ssize_t written;
  do {
    written = ::write(pipe_[1], &kQuit, 1);
  } while (written < 0 && errno == EINTR);
  listener_.join();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void Interruption::Watch(MethodRunner* runner) {
  const std::lock_guard lock(mutex_);
  runner_ = runner;
  if (runner_ != nullptr && Signal() != 0) runner_->Cancel();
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

void Interruption::Listen() {
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(pipe_[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == kQuit) return;
    const std::lock_guard lock(mutex_);
    if (runner_ != nullptr) runner_->Cancel();
  }
}

}  // namespace talvira
