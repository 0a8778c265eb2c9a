#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "OneBasedArray.h"
#include "RandomGenerator.h"
#include "Real6.h"

namespace talvira {

constexpr int kMaxPlantOrder = 3;
constexpr int kPlantCapacity = 2 * kMaxPlantOrder + 1;  // 7 plant parameters at most
constexpr int kModelCapacity = 20;                      // 20 model parameters at most

// The estimation methods, numbered in the order of the menu "МЕТОД ОЦЕНКИ".
// Everything else about a method (its file key, coefficient and update) is in
// MethodTable.
enum class Method : std::uint8_t {
  kRls = 0,
  kStochasticApproximation = 1,
  kKaczmarz = 2,
  kGradientQuadratic = 3,
  kGradientModulus = 4,
  kSimplifiedQuadratic = 5,
  kSimplifiedModulus = 6,
  kSign = 7,
  // Beyond the eight classic methods: estimators that follow a changing plant.
  kRlsForgetting = 8,
  kKalman = 9,
};

// A change of the plant during a run: its gain, its time constants or both
// (same meaning and order as PlantGain and PlantTimeConstants). A jump holds
// from iteration `from` on (`to` == `from`); a drift moves the values
// linearly from those in force at `from` to the given ones at `to`, then they
// stay. The order and the step never change.
struct PlantChange {
  bool drift = false;
  std::int32_t from = 0;
  std::int32_t to = 0;
  bool hasGain = false;
  Real6 gain;
  bool hasTimeConstants = false;
  OneBasedArray<Real6, 6> timeConstants;  // 2n used

  friend bool operator==(const PlantChange&, const PlantChange&) = default;
};

// Settings chosen through the menu, and the values asked for when a run starts.
struct ExperimentSetup {
  // Plant.
  std::int32_t PlantOrder = 0;       // n: 0 until a plant is defined, then 1..3
  std::int32_t PlantFieldCount = 0;  // 2n+2 rows of the plant parameter dialog
  Real6 PlantGain;
  OneBasedArray<Real6, 6> PlantTimeConstants;
  double SamplingStep = 0;
  // Working values of the discretisation, kept for inspection.
  OneBasedArray<double, 3> DenominatorSums;
  OneBasedArray<double, 3> NumeratorSums;
  double DenominatorLead = 0;
  OneBasedArray<double, 3> DenominatorCoefficients;  // a1..an
  double NumeratorCoefficients[4] = {};              // b0..bn, indexed from 0
  // (b0, ..., bn, -a1, ..., -an): pairs with ObjectRegressor.
  OneBasedArray<double, kPlantCapacity> ObjectTheta;
  // The order ObjectTheta was computed for; 0 before the first discretisation.
  // The order dialog stores a new order before the coefficients follow it.
  std::int32_t ThetaPlantOrder = 0;

  // Input, noise and method.
  bool InputIsStep = false;
  double NoiseLevel = 0;
  Method EstimationMethod = Method::kRls;

  // Model structure and initial values.
  std::int32_t ModelLeftOrder = 0;   // L: past outputs; 0 for the impulse-response form
  std::int32_t ModelRightOrder = 0;  // R: input samples, u(k) included
  std::int32_t ModelParamCount = 0;  // M = L + R, 0..20
  bool InitialValuesGiven = false;
  OneBasedArray<double, kModelCapacity> InitialTheta;
  OneBasedArray<std::uint8_t, kModelCapacity> FixedChecks;
  OneBasedArray<std::int32_t, kModelCapacity> AdjustFlags;  // 1 adjusted, 0 held
  OneBasedArray<double, kModelCapacity> ModelTheta;

  // Asked for at the start of a run.
  std::int32_t ObservationCount = 0;
  double Gamma = 0;
  double Alpha = 0;

  // The plant's changes during a run, in the order they happen; none: the
  // plant above holds for the whole run.
  std::vector<PlantChange> PlantChanges;

  // Coefficients of the forgetting least squares and of the Kalman filter
  // (their P(0) is Alpha I, as for least squares).
  double Lambda = 1;         // forgetting factor, (0, 1]
  double TraceLimit = 0;     // largest trace(P) of forgetting least squares; 0: none
  double DriftVariance = 0;  // q >= 0: variance of the parameters' random walk
  double NoiseVariance = 1;  // r > 0: variance of the output noise
};

// Where a run is in the setup's PlantChanges; PlantSchedule moves it.
struct PlantChangeProgress {
  std::int32_t next = 0;  // the index of the next change to begin
  bool drifting = false;  // change next - 1 is a drift in progress
  // The first iteration with work for the schedule: the next change's first
  // iteration, or the next iteration while a drift is in progress.
  std::int64_t nextIteration = INT64_MAX;
  // The gain and time constants in force; during a drift, those it started from.
  Real6 gain;
  OneBasedArray<Real6, 6> timeConstants;
  // During a drift, widened once: [0] the gain, [1..6] the time constants, at
  // its start and its end, and which of them move.
  long double driftStart[7] = {};
  long double driftEnd[7] = {};
  bool driftMoves[7] = {};
};

// Values a run works on from iteration to iteration.
struct RunState {
  std::int32_t IterationIndex = 0;
  double InputValue = 0;
  double ObjectOutput = 0;
  double ModelOutput = 0;
  OneBasedArray<double, kPlantCapacity> ObjectRegressor;
  OneBasedArray<double, kModelCapacity> ModelRegressor;
  // Least-squares matrix, row-major with a row stride of kModelCapacity;
  // entry (i, j), 1-based, is CovarianceMatrix[(i - 1) * kModelCapacity + (j - 1)].
  double CovarianceMatrix[kModelCapacity * kModelCapacity] = {};
  RandomGenerator Random;
  // theta*(k), the plant of the current iteration, with which its output is
  // formed: the setup's ObjectTheta from Reset on, then as the setup's
  // PlantChanges move it. The setup itself never changes during a run.
  OneBasedArray<double, kPlantCapacity> PlantTheta;
  PlantChangeProgress PlantChangesDone;
};

// Where the runs of the experiment start from: the seed in force and the
// settings the last run started with. A saved experiment records them, so
// that its file repeats that run.
struct RunRecord {
  // The seed given with an opened experiment, then the one of each run; none
  // when neither has happened.
  std::optional<std::uint32_t> Seed;
  // The next run uses Seed instead of drawing one (set by an opened experiment).
  bool SeedForNextRun = false;
  // The settings as the last run started, model parameters included (a run
  // with given initial values may start from an earlier run's estimates);
  // none before any run and after a new seed was given.
  std::optional<ExperimentSetup> LastRunStart;

  // A seed given with an opened experiment, or none: the next run uses it.
  void GiveSeed(std::optional<std::uint32_t> seed) {
    Seed = seed;
    SeedForNextRun = seed.has_value();
    LastRunStart.reset();
  }
  // The seed given for the next run, once: the run that starts takes it.
  std::optional<std::uint32_t> TakeGivenSeed() {
    if (!SeedForNextRun) return std::nullopt;
    SeedForNextRun = false;
    return Seed;
  }
};

// The whole experiment: zero when the program starts, kept until it ends.
// The objects a run builds in the results window belong to that window.
struct ExperimentState {
  ExperimentSetup setup;
  RunState run;
  RunRecord record;
};

}  // namespace talvira
