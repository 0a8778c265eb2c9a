#pragma once

#include "ExperimentState.h"

namespace talvira {

// Kalman filter for parameters that follow a random walk (method 9): drift
// variance q = DriftVariance, output-noise variance r = NoiseVariance,
// x = ModelRegressor, e = y - ym:
//   K = P x / (r + x' P x),   theta_i <- theta_i + K_i e f_i,   P <- P - K (x' P) + q I
// P = Alpha I at iteration 0. With q = 0 and r = 1 this is recursive least
// squares with P updated in its short form (O(M^2) instead of the full
// product), so it agrees with EstimateRls up to rounding. q keeps P from
// shrinking to zero: the larger q, the faster the estimates follow and the
// noisier they are. Throws FloatError.
void EstimateKalman(ExperimentState& state, double y, double ym);

}  // namespace talvira
