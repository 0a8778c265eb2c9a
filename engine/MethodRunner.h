#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ExperimentState.h"
#include "MethodTable.h"
#include "ParameterConvergence.h"
#include "RunObserver.h"

namespace talvira {

// Runs several methods on one experiment, with one seed or with each of a range
// of consecutive seeds: every (seed, method) pair is one run of
// IdentificationRun on a copy of the experiment state of its own, so a run
// gives exactly what the same run alone gives, and every method sees the same
// input and noise draws for a seed. The runs go over a few threads; a failed
// run ends with its message while the others go on; Cancel stops every run at
// its next iteration. The comparison window and the batch tool (method lists
// and seed sweeps) run their methods through here.
class MethodRunner {
 public:
  enum class Status { kCompleted, kFailed, kCancelled };

  struct Outcome {
    MethodChoice choice;
    std::size_t choiceIndex = 0;  // its place in the choices
    std::uint32_t seed = 0;
    Status status = Status::kCancelled;  // until it has run
    std::string error;                   // the fault's message when kFailed
    std::int32_t failedAt = 0;           // the iteration that failed
    // IterationIndex after the run: N + 1 when completed, else where it stopped.
    std::int32_t iterations = 0;
    // y and ym as the run left them: those of iteration N when completed.
    double plantOutput = 0;
    double modelOutput = 0;
    // The model's parameters after the run (or where it stopped).
    OneBasedArray<double, kModelCapacity> modelTheta;
    // theta* of the last iteration: the experiment's plant, or where its changes moved it.
    OneBasedArray<double, kPlantCapacity> plantTheta;
    // The relative parameter error of the last iteration observed (NaN for
    // none or undefined), and the first iterations from which it stayed below
    // 10 % and 1 % (ParameterConvergence).
    double relativeError = 0;
    std::optional<std::int32_t> settledCoarse;
    std::optional<std::int32_t> settledFine;
    // The relative parameter error averaged over every iteration observed
    // (NaN for none or undefined), and with plant changes how it settled after
    // each one that began.
    double meanRelativeError = 0;
    std::vector<ParameterConvergence::Settling> settlings;
    double seconds = 0;
    // Only when series are asked for: |y - ym| and the relative parameter
    // error of every iteration observed, from k = 0.
    std::vector<double> outputError;
    std::vector<double> parameterError;

    bool Completed() const { return status == Status::kCompleted; }
  };

  // An observer of the caller's for each run, such as a writer of its rows.
  class Extra {
   public:
    virtual ~Extra() = default;
    // Before run `choice` (its index in the choices) with `seed` starts, on
    // the thread that runs it, with the state it starts from; null for none.
    virtual RunObserver* Begin(std::size_t choice, std::uint32_t seed,
                               const ExperimentState& state) = 0;
    // When that run has ended, however it ended (`status`); on the same thread.
    virtual void End(std::size_t choice, std::uint32_t seed, Status status) = 0;
  };

  // Takes each finished run on the thread that ran it; `worker` numbers the
  // threads from 0, so a caller can add up without locks.
  using Sink = std::function<void(int worker, Outcome&& outcome)>;

  // The runs of `choices` with seeds firstSeed .. firstSeed + seedCount - 1
  // (seed-major: every method with the first seed, then with the next), each
  // over the experiment's ObservationCount.
  MethodRunner(const ExperimentState& experiment, std::vector<MethodChoice> choices,
               std::uint32_t firstSeed, std::int64_t seedCount = 1);
  // Cancels what still runs and waits for it.
  ~MethodRunner();

  MethodRunner(const MethodRunner&) = delete;
  MethodRunner& operator=(const MethodRunner&) = delete;

  // Before Start: keep the per-iteration series in the outcomes.
  void SetSeries(bool series) { series_ = series; }
  // Before Start: an observer added to every run (not owned).
  void SetExtra(Extra* extra) { extra_ = extra; }
  // Before Start: hand each outcome over instead of keeping it, so memory does
  // not grow with the number of runs.
  void SetSink(Sink sink) { sink_ = std::move(sink); }

  // Starts the runs on up to threadCount threads (at least one). onFinished,
  // when given, is called once from a worker thread after the last run ended.
  void Start(int threadCount, std::function<void()> onFinished = {});
  // Asks every run to stop at its next iteration; runs not begun do not begin.
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  void Wait();
  // Start, then Wait.
  void Run(int threadCount);

  bool Finished() const;
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  // Iterations done over all runs, out of TotalIterations(); a run that ended
  // early counts as whole.
  std::int64_t DoneIterations() const;
  std::int64_t TotalIterations() const;

  // The experiment every run starts from.
  const ExperimentState& Experiment() const { return *experiment_; }
  const std::vector<MethodChoice>& Choices() const { return choices_; }
  std::uint32_t Seed() const { return firstSeed_; }
  // Without a sink, valid once Finished(): one per run, in the order of the
  // runs. The caller may take the series out of them.
  const std::vector<Outcome>& Outcomes() const { return outcomes_; }
  std::vector<Outcome>& Outcomes() { return outcomes_; }

  // The threads the runs use by default: the processor's cores.
  static int DefaultThreadCount();

 private:
  class Observer;
  void Work(int worker);
  Outcome RunOne(std::int64_t task, std::atomic<std::int64_t>& done);

  std::unique_ptr<const ExperimentState> experiment_;
  std::vector<MethodChoice> choices_;
  std::uint32_t firstSeed_;
  std::int64_t runCount_;
  std::int64_t iterationsPerRun_;
  bool series_ = false;
  Extra* extra_ = nullptr;
  Sink sink_;
  std::vector<Outcome> outcomes_;
  // Per thread, written by it, read for the progress bar.
  std::unique_ptr<std::atomic<std::int64_t>[]> done_;
  int threadCount_ = 0;
  std::atomic<std::int64_t> next_{0};
  std::atomic<int> working_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> cancelled_{false};
  std::function<void()> onFinished_;
  std::vector<std::thread> threads_;
};

}  // namespace talvira
