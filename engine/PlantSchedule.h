#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ExperimentState.h"
#include "FloatError.h"

namespace talvira {

// What is wrong with a list of plant changes, as a value: which change
// (numbered from 0), which of its fields, and what kind of problem. Each front
// end words it (the experiment file names plant_changes[i].field).
struct PlantChangeProblem {
  enum class Field {
    kFrom,          // the first iteration: "at" of a jump, "from" of a drift
    kTo,            // the last iteration of a drift ("at" of a jump)
    kGain,          //
    kTimeConstant,  // timeConstant tells which, from 1
    kChange,        // the change as a whole
  };
  enum class Kind {
    kNegative,               // an iteration before 0
    kNotAfterPrevious,       // not after the previous change's last iteration
    kEmptyDrift,             // a drift whose last iteration is not after its first
    kBeyondRun,              // after the run's last iteration
    kNothingChanged,         // neither a gain nor time constants
    kNotDiscretisable,       // the plant dialog would refuse these values: `fault` says why
    kDriftNotDiscretisable,  // the drift passes through values the dialog would refuse
  };

  std::int32_t change = 0;
  Field field = Field::kChange;
  int timeConstant = 0;
  Kind kind = Kind::kNothingChanged;
  FloatError::Kind fault = FloatError::Kind::DivisionByZero;  // for kNotDiscretisable

  friend bool operator==(const PlantChangeProblem&, const PlantChangeProblem&) = default;
};

// The plant's changes during a run. A jump at k holds its values from
// iteration k on. A drift from k1 to k2 moves each value it gives linearly
// from the one in force at k1 to the given one at k2:
//   v(k) = v(k1) + (v(k2) - v(k1)) (k - k1) / (k2 - k1),
// evaluated in extended precision and rounded to the 6-byte real, as the
// plant dialog stores a value typed into it; v(k1) and v(k2) are exact. At
// every such iteration the plant is discretised again as the plant command
// does (PlantDiscretisation, same order and step) into RunState::PlantTheta,
// before the iteration's plant output; past inputs and outputs carry over.
// Between changes nothing is computed.
class PlantSchedule {
 public:
  // At the start of a run: theta* = the setup's ObjectTheta, the values in
  // force the setup's gain and time constants, no change begun.
  static void Start(const ExperimentSetup& setup, RunState& run);

  // Brings theta* to iteration k. Needed only when k reaches
  // run.PlantChangesDone.nextIteration. Throws FloatError when the plant
  // cannot be discretised (Check refuses such schedules).
  static void Advance(const ExperimentSetup& setup, RunState& run, std::int64_t k);

  // The first problem of `changes` for the setup's plant (order, gain, time
  // constants and step), in the order of the changes and of their fields;
  // none when the list is fine. lastIteration: the run's N when known.
  static std::optional<PlantChangeProblem> Check(const ExperimentSetup& setup,
                                                 std::span<const PlantChange> changes,
                                                 std::optional<std::int32_t> lastIteration);

  // The values a change leaves in force after it, from those before it.
  static void ApplyValues(const PlantChange& change, Real6& gain,
                          OneBasedArray<Real6, 6>& timeConstants);
};

}  // namespace talvira
