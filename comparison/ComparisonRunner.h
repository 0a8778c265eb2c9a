#pragma once

#include <QVector>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ExperimentState.h"
#include "QCustomPlotInclude.h"

namespace talvira {

// Runs several estimation methods on one experiment, each on its own copy of
// the experiment state and all with the same seed, so every method sees the
// same input and the same noise draws. A method's run is exactly the run that
// "РЕШЕНИЕ" makes with that method, coefficient and seed. The runs go one per
// thread over a few threads; a failed run ends with its message while the
// others go on. The experiment given is not changed.
class ComparisonRunner {
 public:
  struct Choice {
    std::uint8_t method = kMethodRls;
    double coefficient = 0;  // Alpha for least squares, Gamma otherwise
  };

  struct Outcome {
    Choice choice;
    bool completed = false;
    std::string error;          // empty when completed
    std::int32_t failedAt = 0;  // the iteration that failed
    // Outputs of the last iteration, before its update: the final error is
    // (y - ym)^2, as the results window writes it.
    double lastObjectOutput = 0;
    double lastModelOutput = 0;
    // The relative parameter error of the last iteration and where it settled.
    double relativeError = 0;
    std::optional<std::int32_t> settledCoarse;
    std::optional<std::int32_t> settledFine;
    double seconds = 0;
    // The model's parameters after the run (or where it failed).
    OneBasedArray<double, kModelCapacity> modelTheta;
    // |y - ym| and the relative parameter error at every iteration.
    QVector<QCPGraphData> outputError;
    QVector<QCPGraphData> parameterError;
  };

  ComparisonRunner(const ExperimentState& state, std::int32_t observations, std::uint32_t seed,
                   std::vector<Choice> choices);
  // Cancels what still runs and waits for it.
  ~ComparisonRunner();

  ComparisonRunner(const ComparisonRunner&) = delete;
  ComparisonRunner& operator=(const ComparisonRunner&) = delete;

  // Starts the runs on up to threadCount threads (at least one). onFinished,
  // when given, is called once from a worker thread after the last run ended.
  void Start(int threadCount, std::function<void()> onFinished = {});
  // Asks every run to stop at its next iteration.
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  void Wait();

  bool Finished() const;
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  // Iterations done over all runs, out of TotalIterations().
  std::int64_t DoneIterations() const;
  std::int64_t TotalIterations() const;

  // The experiment every run starts from.
  const ExperimentState& Experiment() const { return state_; }
  std::int32_t Observations() const { return observations_; }
  std::uint32_t Seed() const { return seed_; }
  // Valid once Finished(), in the order of the choices.
  const std::vector<Outcome>& Outcomes() const { return outcomes_; }

  // The threads a comparison uses by default: the processor's cores.
  static int DefaultThreadCount();

 private:
  class Observer;
  void Work();
  void RunOne(std::size_t index);

  ExperimentState state_;
  std::int32_t observations_;
  std::uint32_t seed_;
  std::vector<Outcome> outcomes_;
  // Per run, written by its thread, read for the progress bar.
  std::unique_ptr<std::atomic<std::int64_t>[]> done_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> ended_{0};
  std::atomic<bool> cancelled_{false};
  std::function<void()> onFinished_;
  std::vector<std::thread> threads_;
};

}  // namespace talvira
