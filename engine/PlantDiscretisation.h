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
};

}  // namespace talvira
