#pragma once

#include "ExperimentState.h"

namespace talvira {

// Bilinear (Tustin) discretisation of
//   W(s) = KO (T(n+1)s+1)...(T(2n)s+1) / ((T1 s+1)...(Tn s+1))
// with step h, into y(k) = b0 u(k) + ... + bn u(k-n) - a1 y(k-1) - ... - an y(k-n).
class PlantDiscretisation {
 public:
  // Reads PlantOrder, PlantGain, PlantTimeConstants and SamplingStep; writes the
  // sums, DenominatorLead, the coefficients and finally ObjectTheta[1..2n+1].
  // Evaluated in extended precision, rounded to double when stored. Throws
  // FloatError; ObjectTheta changes only when every coefficient was computed.
  static void Discretise(ExperimentSetup& setup);

  // The coefficients of the setup's plant (its order and step) with another
  // gain and time constants, the same arithmetic in the same order, into
  // theta[1..2n+1] only; the setup is not changed. A plant that changes during
  // a run. Throws FloatError (ProgramError for an order outside 1..3); theta
  // changes only when every coefficient was computed.
  static void Coefficients(const ExperimentSetup& setup, Real6 gain,
                           const OneBasedArray<Real6, 6>& timeConstants,
                           OneBasedArray<double, kPlantCapacity>& theta);
  // The same from values[0] = KO and values[1..2n] = T1..T(2n), each a 6-byte
  // real already widened (a drift's values, kept widened from one iteration to
  // the next).
  static void Coefficients(const ExperimentSetup& setup, const long double* values,
                           OneBasedArray<double, kPlantCapacity>& theta);
};

}  // namespace talvira
