#pragma once

#include "ExperimentState.h"

namespace talvira {

// Recursive least squares (method 0), regressor x = ModelRegressor, e = y - ym:
//   K = P x / (1 + x' P x),   P <- (I - K x') P,   theta_i <- theta_i + K_i e f_i
// P = Alpha I at iteration 0. Throws FloatError.
void EstimateRls(ExperimentState& state, double y, double ym);

}  // namespace talvira
