#pragma once

#include <cstdint>

#include "ExperimentState.h"

namespace talvira {

// Methods 1..7. Each moves every adjustable parameter once, e = y - ym,
// x = ModelRegressor, f = AdjustFlags, sign(0) = 0. All throw FloatError.

// theta_i <- theta_i + Gamma/(k+1) * e * x_i * f_i  (e and the step kept as Real6)
void EstimateStochasticApproximation(ExperimentState& state, double y, double ym, double gamma,
                                     std::int32_t k);
// theta_i <- theta_i + e * x_i / (Gamma + |x|^2) * f_i  (the norm kept as Real6)
void EstimateKaczmarz(ExperimentState& state, double y, double ym, double gamma);
// theta_i <- theta_i + Gamma * e * x_i * f_i
void EstimateGradientQuadratic(ExperimentState& state, double y, double ym, double gamma);
// theta_i <- theta_i + Gamma * sign(e) * x_i * f_i
void EstimateGradientModulus(ExperimentState& state, double y, double ym, double gamma);
// theta_i <- theta_i + Gamma * e * sign(x_i) * f_i
void EstimateSimplifiedQuadratic(ExperimentState& state, double y, double ym, double gamma);
// theta_i <- theta_i + Gamma * sign(e) * sign(x_i) * f_i
void EstimateSimplifiedModulus(ExperimentState& state, double y, double ym, double gamma);
// theta_i <- theta_i + Gamma * sign(e) * f_i
void EstimateSign(ExperimentState& state, double y, double ym, double gamma);

}  // namespace talvira
