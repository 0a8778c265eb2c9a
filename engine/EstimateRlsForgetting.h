#pragma once

#include "EstimateRls.h"
#include "ExperimentState.h"

namespace talvira {

// Recursive least squares with a forgetting factor lambda = Lambda (method 8),
// x = ModelRegressor, e = y - ym:
//   K = P x / (lambda + x' P x),   P <- (I - K x') P / lambda,   theta_i <- theta_i + K_i e f_i
// P = Alpha I at iteration 0. The division by lambda is a product with 1/lambda;
// with lambda = 1 every operation is that of EstimateRls, in the same order,
// so the results are the same bit for bit. Old data weigh lambda^age: a memory
// of about 1/(1 - lambda) iterations. With TraceLimit > 0, a new P whose trace
// exceeds it is scaled down to that trace (no wind-up of P while the input
// does not excite the plant). Throws FloatError.
void EstimateRlsForgetting(ExperimentState& state, double y, double ym);
void EstimateRlsForgettingWith(RlsKernel kernel, ExperimentState& state, double y, double ym);

}  // namespace talvira
