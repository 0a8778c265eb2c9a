/*
 * Runs each method choice on its own copy of the experiment, spreading the runs over worker
 * threads that claim run indices from a shared atomic counter. Each run goes through
 * IdentificationRun with an Observer that collects the two chart series and the convergence,
 * publishes progress into that run's counter and throws to stop the run once the cancel flag is
 * set. The worker whose run brings the ended count to the number of choices calls onFinished.
 * Outcomes are written only by the thread that claimed their index and are read after Finished()
 * turns true. The destructor cancels and joins, so no thread outlives the runner.
 */
#include "ComparisonRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "CheckedMath.h"
#include "FloatError.h"
#include "IdentificationRun.h"
#include "ParameterConvergence.h"

namespace talvira {

namespace {

// Thrown out of the run loop when the comparison is cancelled.
struct RunCancelled {};

// How many iterations go by between two progress reports.
constexpr std::int64_t kProgressStride = 4096;

}  // namespace

// Collects the two chart series and the convergence of one run, reports its
// progress and stops it when the comparison is cancelled.
class ComparisonRunner::Observer : public RunObserver {
 public:
  // The outcome, the progress counter and the cancel flag belong to the runner and must outlive
  // the run this observer watches.
  Observer(ComparisonRunner::Outcome& outcome, std::atomic<std::int64_t>& done,
           const std::atomic<bool>& cancelled)
      : outcome_(outcome), done_(done), cancelled_(cancelled) {}

  void OnIteration(const ExperimentState& state) override {
    // A relaxed load is enough because the flag only asks to stop and orders no other data; the
    // throw leaves OnIteration and is caught in RunOne.
    if (cancelled_.load(std::memory_order_relaxed)) [[unlikely]] {
      throw RunCancelled{};
    }
    const double k = state.run.IterationIndex;
    const double y = state.run.ObjectOutput;
    const double ym = state.run.ModelOutput;
    // As the results window's error series forms it, overflow included.
    outcome_.outputError.append(
        QCPGraphData(k, CheckedMath::Store(std::fabs(static_cast<long double>(y) - ym))));
    // The convergence must take in this iteration before LastError is read for the parameter
    // series.
    convergence_.OnIteration(state);
    outcome_.parameterError.append(QCPGraphData(k, convergence_.LastError()));
    outcome_.lastObjectOutput = y;
    outcome_.lastModelOutput = ym;
    // The shared counter is written only every 4096 iterations, so it can lag the run by up to
    // 4095; RunOne stores the full count when the run ends.
    if (++count_ % kProgressStride == 0) {
      done_.store(count_, std::memory_order_relaxed);
    }
  }

  // Called after the run, whether it completed, failed or was cancelled, so the outcome gets the
  // convergence of the last iteration that was seen.
  void Finish() {
    outcome_.relativeError = convergence_.LastError();
    outcome_.settledCoarse = convergence_.SettledBelowCoarse();
    outcome_.settledFine = convergence_.SettledBelowFine();
  }

 private:
  ComparisonRunner::Outcome& outcome_;
  std::atomic<std::int64_t>& done_;
  const std::atomic<bool>& cancelled_;
  ParameterConvergence convergence_;
  std::int64_t count_ = 0;
};

// Atomics cannot be moved, so a std::vector of them could not be resized; a plain array sized once
// holds one counter per run.
ComparisonRunner::ComparisonRunner(const ExperimentState& state, std::int32_t observations,
                                   std::uint32_t seed, std::vector<Choice> choices)
    : state_(state),
      observations_(observations),
      seed_(seed),
      done_(new std::atomic<std::int64_t>[choices.size()]) {
  outcomes_.resize(choices.size());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    outcomes_[i].choice = choices[i];
    // Each counter is set to zero explicitly before any thread reads it for the progress bar.
    done_[i].store(0);
  }
}

// Cancelling first makes the workers stop at their next iteration instead of finishing every run;
// the join is required because the threads use this object.
ComparisonRunner::~ComparisonRunner() {
  Cancel();
  Wait();
}

int ComparisonRunner::DefaultThreadCount() {
  // hardware_concurrency returns 0 when the count is unknown; the max turns that into one thread.
  return std::max(1u, std::thread::hardware_concurrency());
}

void ComparisonRunner::Start(int threadCount, std::function<void()> onFinished) {
  onFinished_ = std::move(onFinished);
  // With no choices no worker would ever reach the ended count, so onFinished is called here, on
  // the caller's thread.
  if (outcomes_.empty()) {
    if (onFinished_) onFinished_();
    return;
  }
  // More threads than runs would only idle: 8 threads and 3 choices start 3 threads, and 0 or a
  // negative count starts 1.
  const int count = std::clamp<int>(threadCount, 1, static_cast<int>(outcomes_.size()));
  for (int i = 0; i < count; ++i) {
    threads_.emplace_back(&ComparisonRunner::Work, this);
  }
}

void ComparisonRunner::Wait() {
  for (std::thread& thread : threads_) {
    thread.join();
  }
  threads_.clear();
}

bool ComparisonRunner::Finished() const {
  // The acquire load pairs with the acq_rel increment in Work, so every outcome written by the
  // workers is visible once this returns true.
  return ended_.load(std::memory_order_acquire) == outcomes_.size();
}

std::int64_t ComparisonRunner::DoneIterations() const {
  std::int64_t done = 0;
  for (std::size_t i = 0; i < outcomes_.size(); ++i) {
    done += done_[i].load(std::memory_order_relaxed);
  }
  return done;
}

std::int64_t ComparisonRunner::TotalIterations() const {
  // A run of n observations counts as n + 1 iterations, the same count RunOne stores when the run
  // ends; a negative count gives 0.
  const std::int64_t perRun = observations_ < 0 ? 0 : std::int64_t(observations_) + 1;
  return perRun * static_cast<std::int64_t>(outcomes_.size());
}

void ComparisonRunner::Work() {
  for (;;) {
    // fetch_add hands each index to exactly one thread; a thread returns once the indices run past
    // the last choice.
    const std::size_t index = next_.fetch_add(1);
    if (index >= outcomes_.size()) {
      return;
    }
    RunOne(index);
    // Only the increment that reaches the number of runs calls onFinished, so it is called once;
    // runs skipped after a cancel count as ended too.
    if (ended_.fetch_add(1, std::memory_order_acq_rel) + 1 == outcomes_.size() && onFinished_) {
      onFinished_();
    }
  }
}

void ComparisonRunner::RunOne(std::size_t index) {
  Outcome& outcome = outcomes_[index];
  // Runs not yet started when Cancel came are not run at all and stay not completed.
  if (Cancelled()) {
    outcome.error = "cancelled";
    return;
  }
  // The run's own state: the experiment as "РЕШЕНИЕ" would find it with this
  // method chosen and its coefficient entered.
  auto state = std::make_unique<ExperimentState>(state_);
  // The coefficient goes into Alpha for recursive least squares and into Gamma for every other
  // method.
  state->setup.EstimationMethod = outcome.choice.method;
  state->setup.ObservationCount = observations_;
  if (outcome.choice.method == kMethodRls) {
    state->setup.Alpha = outcome.choice.coefficient;
  } else {
    state->setup.Gamma = outcome.choice.coefficient;
  }
  // Reserving n + 1 points up front keeps appends from reallocating during the run.
  const qsizetype points = observations_ < 0 ? 0 : qsizetype(observations_) + 1;
  outcome.outputError.reserve(points);
  outcome.parameterError.reserve(points);

  Observer observer(outcome, done_[index], cancelled_);
  const auto start = std::chrono::steady_clock::now();
  try {
    IdentificationRun::Run(*state, seed_, &observer);
    outcome.completed = true;
  } catch (const RunCancelled&) {
    outcome.error = "cancelled";
  } catch (const ProgramError& error) {
    // failedAt is the iteration index the state held when the error was thrown.
    outcome.error = error.what();
    outcome.failedAt = state->run.IterationIndex;
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Finish runs after the try, so failed and cancelled runs still get the error and settling of
  // their last iteration.
  observer.Finish();
  outcome.modelTheta = state->setup.ModelTheta;
  // The counter is set to the full count even for a failed or cancelled run, so DoneIterations
  // reaches TotalIterations once every run has ended.
  done_[index].store(points, std::memory_order_relaxed);
}

}  // namespace talvira
