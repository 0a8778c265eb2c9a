#include "PlantSchedule.h"

#include <algorithm>
#include <cmath>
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
  static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64);
  std::uint64_t mantissa;
  std::uint16_t signAndExponent;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
  const int exponent = (signAndExponent & 0x7FFF) - 16383;
  if (exponent < -120 || exponent > 120 || (mantissa >> 63) == 0) {
    return Real6::FromLongDouble(value).ToLongDouble();
  }
  constexpr int kDropped = 64 - 40;
  const std::uint64_t half = std::uint64_t{1} << (kDropped - 1);
  const std::uint64_t sum = mantissa + half;
  std::uint64_t rounded = sum & ~((std::uint64_t{1} << kDropped) - 1);
  int newExponent = signAndExponent & 0x7FFF;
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

// For a drift's value from a to b (6-byte reals, widened): `magic` and `unit`
// for RoundedWithin when both lie in one binade [2^e, 2^(e+1)] of one sign
// with e well inside the 6-byte range; magic 0 otherwise. Every value between
// a and b then lies in that binade, where the 6-byte real keeps multiples of
// unit = 2^(e-39).
void RoundingWithin(long double a, long double b, long double& magic, long double& unit) {
  magic = 0;
  unit = 0;
  if (a == 0 || b == 0 || std::signbit(a) != std::signbit(b)) {
    return;
  }
  const long double low = std::min(std::fabs(a), std::fabs(b));
  const long double high = std::max(std::fabs(a), std::fabs(b));
  int exponent = 0;
  std::frexp(low, &exponent);
  const int e = exponent - 1;  // 2^e <= low < 2^(e+1)
  if (e < -120 || e > 120 || high > std::ldexp(1.0L, e + 1)) {
    return;
  }
  magic = std::ldexp(3.0L, e + 23);  // its unit in the 64-bit mantissa is 2^(e-39)
  unit = std::ldexp(1.0L, e - 39);
}

// RoundedToReal6(value) for a value of the binade RoundingWithin found, in
// x87 registers: adding and subtracting magic rounds to a multiple of unit,
// halves to even; a half rounded towards zero is then taken away from it.
long double RoundedWithin(long double value, long double magic, long double unit) {
  long double rounded = (value + magic) - magic;
  const long double rest = value - rounded;  // exact
  if (rest == unit / 2 && value > 0) [[unlikely]] {
    rounded += unit;
  } else if (rest == -unit / 2 && value < 0) [[unlikely]] {
    rounded -= unit;
  }
  return rounded;
}

std::int64_t FirstIterationOf(const ExperimentSetup& setup, std::int32_t index) {
  return index < static_cast<std::int32_t>(setup.PlantChanges.size())
             ? std::int64_t{setup.PlantChanges[static_cast<std::size_t>(index)].from}
             : INT64_MAX;
}

// theta* at iteration k of the drift in progress, before its last iteration.
// Only the values that move are interpolated; the others keep their start.
void DriftTheta(const ExperimentSetup& setup, const PlantChangeProgress& done,
                const PlantChange& drift, std::int64_t k,
                OneBasedArray<double, kPlantCapacity>& theta) {
  const long double fraction = static_cast<long double>(k - drift.from) / done.driftLength;
  long double values[7];
  for (int i = 0; i < 7; ++i) {
    values[i] = done.driftStart[i];
  }
  for (int m = 0; m < done.driftMovingCount; ++m) {
    const int i = done.driftMoving[m];
    const long double value = done.driftStart[i] + done.driftSpan[i] * fraction;
    values[i] = done.driftMagic[i] != 0
                    ? RoundedWithin(value, done.driftMagic[i], done.driftUnit[i])
                    : RoundedToReal6(value);
  }
  PlantDiscretisation::DriftCoefficients(setup, done.driftConstants, values, theta);
}

// theta* of the drift's iterations k, k+1, ... up to kDriftAhead of them and
// not its last one. They do not depend on one another, so the processor
// overlaps their long chains of extended arithmetic, which one iteration at a
// time would wait for. A fault at k is thrown now; the iterations from a fault
// after k on are left out, so that the fault is thrown when the run gets there.
void ComputeAhead(const ExperimentSetup& setup, PlantChangeProgress& done, const PlantChange& drift,
                  std::int64_t k) {
  done.driftAheadFirst = k;
  done.driftAheadCount = 0;
  DriftTheta(setup, done, drift, k, done.driftAhead[0]);
  done.driftAheadCount = 1;
  const std::int64_t end = std::min<std::int64_t>(k + kDriftAhead, drift.to);
  try {
    for (std::int64_t j = k + 1; j < end; ++j) {
      DriftTheta(setup, done, drift, j, done.driftAhead[j - k]);
      ++done.driftAheadCount;
    }
  } catch (const FloatError&) {
    // Computed again, and thrown, at that iteration.
  }
}

}  // namespace

void PlantSchedule::Start(const ExperimentSetup& setup, RunState& run) {
  run.PlantTheta = setup.ObjectTheta;
  PlantChangeProgress& done = run.PlantChangesDone;
  done.next = 0;
  done.drifting = false;
  done.driftAheadCount = 0;
  done.gain = setup.PlantGain;
  done.timeConstants = setup.PlantTimeConstants;
  done.nextIteration = FirstIterationOf(setup, 0);
}

void PlantSchedule::ApplyValues(const PlantChange& change, Real6& gain,
                                OneBasedArray<Real6, 6>& timeConstants) {
  if (change.hasGain) gain = change.gain;
  if (change.hasTimeConstants) timeConstants = change.timeConstants;
}

void PlantSchedule::Advance(const ExperimentSetup& setup, RunState& run, std::int64_t k) {
  PlantChangeProgress& done = run.PlantChangesDone;
  const auto& changes = setup.PlantChanges;
  for (;;) {
    if (done.drifting) {
      const PlantChange& drift = changes[static_cast<std::size_t>(done.next - 1)];
      if (k < drift.to) {
        if (k < done.driftAheadFirst || k >= done.driftAheadFirst + done.driftAheadCount) {
          ComputeAhead(setup, done, drift, k);
        }
        run.PlantTheta = done.driftAhead[k - done.driftAheadFirst];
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
    if (change.drift) {
      done.drifting = true;
      Real6 endGain = done.gain;
      OneBasedArray<Real6, 6> endConstants = done.timeConstants;
      ApplyValues(change, endGain, endConstants);
      done.driftMovingCount = 0;
      for (int i = 0; i <= 2 * setup.PlantOrder; ++i) {
        done.driftStart[i] = (i == 0 ? done.gain : done.timeConstants[i]).ToLongDouble();
        done.driftEnd[i] = (i == 0 ? endGain : endConstants[i]).ToLongDouble();
        done.driftMoves[i] = done.driftStart[i] != done.driftEnd[i];
        done.driftSpan[i] = done.driftEnd[i] - done.driftStart[i];
        RoundingWithin(done.driftStart[i], done.driftEnd[i], done.driftMagic[i], done.driftUnit[i]);
        if (done.driftMoves[i]) {
          done.driftMoving[done.driftMovingCount++] = i;
        }
      }
      done.driftLength = static_cast<long double>(change.to - change.from);
      done.driftAheadCount = 0;
      PlantDiscretisation::PrepareDrift(setup, done.driftStart, done.driftMoves,
                                        done.driftConstants);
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
