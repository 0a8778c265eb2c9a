/*
 * Spreads the (seed, method) runs over worker threads, each claiming task numbers from a shared
 * atomic counter and running IdentificationRun on its own copy of the experiment. Every run gets
 * an Observer that checks the cancel flag each iteration, feeds ParameterConvergence, records the
 * series when asked, forwards to the caller's extra observer and publishes progress into its
 * worker's own done_ slot. A finished outcome goes to the sink, or else into outcomes_ at its task
 * index. The last worker to leave sets finished_ and calls onFinished_. The setters take effect
 * only before Start, and Wait joins what Start launched.
 */
#include "MethodRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "CheckedMath.h"
#include "FloatError.h"
#include "IdentificationRun.h"
#include "ParameterConvergence.h"

namespace talvira {

namespace {

// Thrown out of the run loop when the runs are cancelled.
struct RunCancelled {};

// How many iterations go by between two progress reports.
constexpr std::int64_t kProgressStride = 4096;

}  // namespace

// Stops the run when cancelled, reports its progress, follows its convergence,
// collects the series if asked, and passes each iteration on to the extra
// observer.
class MethodRunner::Observer : public RunObserver {
 public:
  // doneBefore_ snapshots the worker's slot, so progress published during this run adds to the
  // counts of the worker's earlier runs.
  Observer(MethodRunner::Outcome& outcome, bool series, RunObserver* extra,
           std::atomic<std::int64_t>& done, const std::atomic<bool>& cancelled)
      : outcome_(outcome),
        series_(series),
        extra_(extra),
        done_(done),
        doneBefore_(done.load(std::memory_order_relaxed)),
        cancelled_(cancelled) {}

  void OnIteration(const ExperimentState& state) override {
    if (cancelled_.load(std::memory_order_relaxed)) [[unlikely]] {
      // Caught in RunOne as kCancelled; checked first, so a cancelled iteration records nothing.
      throw RunCancelled{};
    }
    convergence_.OnIteration(state);
    if (series_) {
      const double y = state.run.ObjectOutput;
      const double ym = state.run.ModelOutput;
      // As the results window's error series forms it, overflow included.
      outcome_.outputError.push_back(
          CheckedMath::Store(std::fabs(static_cast<long double>(y) - ym)));
      outcome_.parameterError.push_back(convergence_.LastError());
    }
    if (extra_ != nullptr) {
      extra_->OnIteration(state);
    }
    // Published only every 4096 iterations to keep atomic stores rare. For example, with
    // doneBefore_ 10000, after 8192 iterations the slot reads 18192; RunOne stores the final
    // count.
    if (++count_ % kProgressStride == 0) {
      done_.store(doneBefore_ + count_, std::memory_order_relaxed);
    }
  }

  const ParameterConvergence& Convergence() const { return convergence_; }

 private:
  MethodRunner::Outcome& outcome_;
  bool series_;
  RunObserver* extra_;
  std::atomic<std::int64_t>& done_;
  std::int64_t doneBefore_;
  const std::atomic<bool>& cancelled_;
  ParameterConvergence convergence_;
  std::int64_t count_ = 0;
};

// runCount_ is seeds times choices, for example 3 seeds and 4 choices give 12 tasks, and a
// negative seedCount gives none. iterationsPerRun_ is N + 1 in 64 bits, so N = INT32_MAX does not
// overflow, and 0 for N < 0.
MethodRunner::MethodRunner(const ExperimentState& experiment, std::vector<MethodChoice> choices,
                           std::uint32_t firstSeed, std::int64_t seedCount)
    : experiment_(std::make_unique<ExperimentState>(experiment)),
      choices_(std::move(choices)),
      firstSeed_(firstSeed),
      runCount_(std::max<std::int64_t>(0, seedCount) * static_cast<std::int64_t>(choices_.size())),
      iterationsPerRun_(experiment.setup.ObservationCount < 0
                            ? 0
                            : std::int64_t{experiment.setup.ObservationCount} + 1) {}

// Cancelling before joining makes running workers stop at their next iteration instead of
// finishing every run.
MethodRunner::~MethodRunner() {
  Cancel();
  Wait();
}

int MethodRunner::DefaultThreadCount() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void MethodRunner::Start(int threadCount, std::function<void()> onFinished) {
  onFinished_ = std::move(onFinished);
  // Sized up front so each worker writes only its own task's slot, without a lock.
  if (!sink_) {
    outcomes_.resize(static_cast<std::size_t>(runCount_));
  }
  // With no runs, no thread starts and onFinished_ runs on the caller's thread.
  if (runCount_ == 0) {
    finished_.store(true, std::memory_order_release);
    if (onFinished_) onFinished_();
    return;
  }
  // Never more threads than runs: 8 requested for 3 runs gives 3.
  threadCount_ = static_cast<int>(std::clamp<std::int64_t>(threadCount, 1, runCount_));
  done_.reset(new std::atomic<std::int64_t>[static_cast<std::size_t>(threadCount_)]);
  for (int i = 0; i < threadCount_; ++i) {
    done_[i].store(0);
  }
  // Set before any thread starts, so no worker can see the count reach zero early.
  working_.store(threadCount_);
  for (int i = 0; i < threadCount_; ++i) {
    threads_.emplace_back(&MethodRunner::Work, this, i);
  }
}

void MethodRunner::Wait() {
  for (std::thread& thread : threads_) {
    thread.join();
  }
  threads_.clear();
}

void MethodRunner::Run(int threadCount) {
  Start(threadCount);
  Wait();
}

bool MethodRunner::Finished() const {
  return finished_.load(std::memory_order_acquire);
}

std::int64_t MethodRunner::DoneIterations() const {
  std::int64_t done = 0;
  for (int i = 0; i < threadCount_; ++i) {
    done += done_[i].load(std::memory_order_relaxed);
  }
  return done;
}

std::int64_t MethodRunner::TotalIterations() const {
  return iterationsPerRun_ * runCount_;
}

void MethodRunner::Work(int worker) {
  for (;;) {
    // Each task number goes to exactly one worker; once past runCount_, the worker leaves.
    const std::int64_t task = next_.fetch_add(1);
    if (task >= runCount_) {
      break;
    }
    Outcome outcome = RunOne(task, done_[worker]);
    if (sink_) {
      sink_(worker, std::move(outcome));
    } else {
      outcomes_[static_cast<std::size_t>(task)] = std::move(outcome);
    }
  }
  // fetch_sub returns the previous count, so only the last worker out marks the runner finished.
  if (working_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    finished_.store(true, std::memory_order_release);
    if (onFinished_) onFinished_();
  }
}

MethodRunner::Outcome MethodRunner::RunOne(std::int64_t task, std::atomic<std::int64_t>& done) {
  // Seed-major decoding: with 3 choices, task 7 is choice 1 with seed firstSeed + 2, the sum
  // wrapping in 32 bits.
  const std::size_t choice = static_cast<std::size_t>(task % std::ssize(choices_));
  Outcome outcome;
  outcome.choice = choices_[choice];
  outcome.choiceIndex = choice;
  outcome.seed = static_cast<std::uint32_t>(firstSeed_ + task / std::ssize(choices_));
  // Taken before the run, so a run that stops early still counts iterationsPerRun_ in full.
  const std::int64_t doneAfter = done.load(std::memory_order_relaxed) + iterationsPerRun_;
  // A run not begun keeps the default kCancelled outcome.
  if (Cancelled()) {
    done.store(doneAfter, std::memory_order_relaxed);
    return outcome;
  }
  // The run's own state, as a single run would find it with this method
  // chosen and its coefficient entered; kept off the thread's stack.
  auto state = std::make_unique<ExperimentState>(*experiment_);
  outcome.choice.ApplyTo(state->setup);
  if (series_) {
    outcome.outputError.reserve(static_cast<std::size_t>(iterationsPerRun_));
    outcome.parameterError.reserve(static_cast<std::size_t>(iterationsPerRun_));
  }
  RunObserver* extra = extra_ != nullptr ? extra_->Begin(choice, outcome.seed, *state) : nullptr;
  Observer observer(outcome, series_, extra, done, cancelled_);
  const auto start = std::chrono::steady_clock::now();
  try {
    IdentificationRun::Run(*state, outcome.seed, &observer);
    outcome.status = Status::kCompleted;
  } catch (const RunCancelled&) {
    outcome.status = Status::kCancelled;
  } catch (const ProgramError& error) {
    outcome.status = Status::kFailed;
    outcome.error = error.what();
    // Iterate leaves IterationIndex at the iteration that threw.
    outcome.failedAt = state->run.IterationIndex;
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (extra_ != nullptr) {
    // Called however the run ended, matching the Begin above.
    extra_->End(choice, outcome.seed, outcome.status);
  }
  // Read after the try, so a failed or cancelled run reports the values it had reached.
  outcome.iterations = state->run.IterationIndex;
  outcome.plantOutput = state->run.ObjectOutput;
  outcome.modelOutput = state->run.ModelOutput;
  outcome.modelTheta = state->setup.ModelTheta;
  outcome.plantTheta = state->run.PlantTheta;
  outcome.relativeError = observer.Convergence().LastError();
  outcome.settledCoarse = observer.Convergence().SettledBelowCoarse();
  outcome.settledFine = observer.Convergence().SettledBelowFine();
  outcome.meanRelativeError = observer.Convergence().MeanError();
  outcome.settlings = observer.Convergence().Settlings();
  // Replaces the partial progress from the observer with the run's full count.
  done.store(doneAfter, std::memory_order_relaxed);
  return outcome;
}

}  // namespace talvira
