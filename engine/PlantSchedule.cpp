/*
 * Keeps the plant's parameter vector theta* in RunState in step with the setup's list of plant
 * changes during a run, and checks such a list beforehand. Start sets the values in force and the
 * first change to wait for; Advance is then called with increasing iterations and walks the
 * changes in order, applying jumps at once and re-discretising a drift at each of its iterations.
 * The progress in RunState::PlantChangesDone (next change, drift start and end values,
 * nextIteration) carries this state between calls. Check replays the same sequence of values
 * without touching any run state.
 */
#include "PlantSchedule.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "PlantDiscretisation.h"

namespace talvira {

namespace {

// A value rounded to the 6-byte real and widened again, as
// Real6::FromLongDouble(value).ToLongDouble() gives it, without the library's
// frexp and ldexp: the 64-bit mantissa of the extended format rounded to 40
// bits, halves away from zero. Values far from the 6-byte range's ends only;
// the others take the slow way.
long double RoundedToReal6(long double value) {
  // The x87 layout is assumed: an explicit 64-bit mantissa in bytes 0..7, then 15 exponent bits
  // biased by 16383 and the sign.
  static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64);
  std::uint64_t mantissa;
  std::uint16_t signAndExponent;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
  const int exponent = (signAndExponent & 0x7FFF) - 16383;
  // Zero, denormals, infinities and NaN all fail these tests and go through Real6, which also
  // handles underflow and overflow; within ±120 no result can leave the 6-byte range.
  if (exponent < -120 || exponent > 120 || (mantissa >> 63) == 0) {
    return Real6::FromLongDouble(value).ToLongDouble();
  }
  // The 24 low bits are dropped; adding 2^23 before clearing them rounds halves away from zero on
  // the magnitude, since the sign is kept apart.
  constexpr int kDropped = 64 - 40;
  const std::uint64_t half = std::uint64_t{1} << (kDropped - 1);
  const std::uint64_t sum = mantissa + half;
  std::uint64_t rounded = sum & ~((std::uint64_t{1} << kDropped) - 1);
  int newExponent = signAndExponent & 0x7FFF;
  // Example: a mantissa of all ones plus 2^23 wraps past 2^64, so the result is 1.0 times the next
  // power of two.
  if (sum < mantissa) {  // carried out of the top: the next power of two
    rounded = std::uint64_t{1} << 63;
    ++newExponent;
  }
  const std::uint16_t newSignAndExponent =
      static_cast<std::uint16_t>((signAndExponent & 0x8000) | newExponent);
  long double result = 0;
  std::memcpy(bytes, &rounded, sizeof rounded);
  std::memcpy(bytes + 8, &newSignAndExponent, sizeof newSignAndExponent);
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

// INT64_MAX past the last change means nextIteration is never reached again.
std::int64_t FirstIterationOf(const ExperimentSetup& setup, std::int32_t index) {
  return index < static_cast<std::int32_t>(setup.PlantChanges.size())
             ? std::int64_t{setup.PlantChanges[static_cast<std::size_t>(index)].from}
             : INT64_MAX;
}

}  // namespace

void PlantSchedule::Start(const ExperimentSetup& setup, RunState& run) {
  run.PlantTheta = setup.ObjectTheta;
  PlantChangeProgress& done = run.PlantChangesDone;
  done.next = 0;
  done.drifting = false;
  done.gain = setup.PlantGain;
  done.timeConstants = setup.PlantTimeConstants;
  done.nextIteration = FirstIterationOf(setup, 0);
}

void PlantSchedule::ApplyValues(const PlantChange& change, Real6& gain,
                                OneBasedArray<Real6, 6>& timeConstants) {
  if (change.hasGain) gain = change.gain;
  if (change.hasTimeConstants) timeConstants = change.timeConstants;
}

// The loop lets one call handle several events at the same k: a drift ending, then a jump or a new
// drift starting at a later-checked index.
void PlantSchedule::Advance(const ExperimentSetup& setup, RunState& run, std::int64_t k) {
  PlantChangeProgress& done = run.PlantChangesDone;
  const auto& changes = setup.PlantChanges;
  for (;;) {
    if (done.drifting) {
      const PlantChange& drift = changes[static_cast<std::size_t>(done.next - 1)];
      // Example: a drift from 10 to 20 at k = 15 gives fraction 0.5; nextIteration = k + 1 keeps
      // Advance called at every iteration of the drift.
      if (k < drift.to) {
        // Only the values that move are interpolated.
        const long double fraction = static_cast<long double>(k - drift.from) /
                                     static_cast<long double>(drift.to - drift.from);
        long double values[7];
        // Index 0 is the gain and 1..2n the time constants, matching the layout the widened
        // Coefficients overload expects.
        for (int i = 0; i <= 2 * setup.PlantOrder; ++i) {
          values[i] = done.driftMoves[i]
                          ? RoundedToReal6(done.driftStart[i] +
                                           (done.driftEnd[i] - done.driftStart[i]) * fraction)
                          : done.driftStart[i];
        }
        PlantDiscretisation::Coefficients(setup, values, run.PlantTheta);
        done.nextIteration = k + 1;
        return;
      }
      // The drift's last iteration: exactly the values it gives.
      ApplyValues(drift, done.gain, done.timeConstants);
      PlantDiscretisation::Coefficients(setup, done.gain, done.timeConstants, run.PlantTheta);
      done.drifting = false;
      done.nextIteration = FirstIterationOf(setup, done.next);
    }
    if (done.next >= static_cast<std::int32_t>(changes.size()) ||
        changes[static_cast<std::size_t>(done.next)].from > k) {
      return;
    }
    const PlantChange& change = changes[static_cast<std::size_t>(done.next)];
    ++done.next;
    // A drift only records its end points here; the continue re-enters the drifting branch at the
    // same k, which computes theta* at fraction 0 when k equals its first iteration.
    if (change.drift) {
      done.drifting = true;
      Real6 endGain = done.gain;
      OneBasedArray<Real6, 6> endConstants = done.timeConstants;
      ApplyValues(change, endGain, endConstants);
      for (int i = 0; i <= 2 * setup.PlantOrder; ++i) {
        done.driftStart[i] = (i == 0 ? done.gain : done.timeConstants[i]).ToLongDouble();
        done.driftEnd[i] = (i == 0 ? endGain : endConstants[i]).ToLongDouble();
        // Unchanged values skip interpolation and rounding, so they stay bit-identical to their
        // start.
        done.driftMoves[i] = done.driftStart[i] != done.driftEnd[i];
      }
      continue;
    }
    ApplyValues(change, done.gain, done.timeConstants);
    PlantDiscretisation::Coefficients(setup, done.gain, done.timeConstants, run.PlantTheta);
    done.nextIteration = FirstIterationOf(setup, done.next);
  }
}

std::optional<PlantChangeProblem> PlantSchedule::Check(const ExperimentSetup& setup,
                                                       std::span<const PlantChange> changes,
                                                       std::optional<std::int32_t> lastIteration) {
  using Field = PlantChangeProblem::Field;
  using Kind = PlantChangeProblem::Kind;
  // The values in force are tracked from the setup's, as Advance would carry them, so each change
  // is judged against what precedes it.
  Real6 gain = setup.PlantGain;
  OneBasedArray<Real6, 6> timeConstants = setup.PlantTimeConstants;
  const int n = setup.PlantOrder;
  std::int64_t previousLast = -1;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const PlantChange& change = changes[i];
    auto problem = [&](Field field, Kind kind) {
      PlantChangeProblem p;
      p.change = static_cast<std::int32_t>(i);
      p.field = field;
      p.kind = kind;
      return p;
    };
    if (change.from < 0) return problem(Field::kFrom, Kind::kNegative);
    // Example: a drift 5..9 followed by a change at 9 is refused; the next change must begin at 10
    // or later.
    if (change.from <= previousLast) return problem(Field::kFrom, Kind::kNotAfterPrevious);
    const std::int32_t last = change.drift ? change.to : change.from;
    if (change.drift && change.to <= change.from) return problem(Field::kTo, Kind::kEmptyDrift);
    if (lastIteration && last > *lastIteration) {
      return problem(change.drift ? Field::kTo : Field::kFrom, Kind::kBeyondRun);
    }
    if (!change.hasGain && !change.hasTimeConstants) {
      return problem(Field::kChange, Kind::kNothingChanged);
    }
    // A lag factor 2 T + h that changes sign on the way passes through zero,
    // the denominator the dialog refuses; between values of one sign it cannot.
    if (change.drift && change.hasTimeConstants) {
      const long double h = setup.SamplingStep;
      // Only T1..Tn, the lag constants in the denominator, are checked against h.
      for (int t = 1; t <= n; ++t) {
        const long double before = 2 * timeConstants[t].ToLongDouble() + h;
        const long double after = 2 * change.timeConstants[t].ToLongDouble() + h;
        if ((before < 0 && after > 0) || (before > 0 && after < 0)) {
          PlantChangeProblem p = problem(Field::kTimeConstant, Kind::kDriftNotDiscretisable);
          p.timeConstant = t;
          return p;
        }
      }
    }
    // The values are applied before discretising so later changes start from them; the theta
    // computed is discarded and only its failure matters.
    ApplyValues(change, gain, timeConstants);
    try {
      OneBasedArray<double, kPlantCapacity> theta;
      PlantDiscretisation::Coefficients(setup, gain, timeConstants, theta);
    } catch (const FloatError& error) {
      PlantChangeProblem p = problem(change.hasTimeConstants ? Field::kTimeConstant : Field::kGain,
                                     Kind::kNotDiscretisable);
      p.fault = error.kind();
      return p;
    }
    previousLast = last;
  }
  return std::nullopt;
}

}  // namespace talvira
