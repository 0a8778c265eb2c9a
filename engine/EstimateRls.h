#pragma once

#include "ExperimentState.h"

namespace talvira {

// Recursive least squares (method 0), regressor x = ModelRegressor, e = y - ym:
//   K = P x / (1 + x' P x),   P <- (I - K x') P,   theta_i <- theta_i + K_i e f_i
// P = Alpha I at iteration 0. Throws FloatError.
void EstimateRls(ExperimentState& state, double y, double ym);

// The update on SSE2 registers only, or on AVX registers where the processor
// has them. Both make the same operations in the same order, so their results
// are identical; EstimateRls takes the wide one when it is available.
enum class RlsKernel { kPortable, kWide };
bool RlsKernelAvailable(RlsKernel kernel);
// The wide kernel where the processor has it, else the portable one.
RlsKernel RlsFastestKernel();
void EstimateRlsWith(RlsKernel kernel, ExperimentState& state, double y, double ym);

}  // namespace talvira
