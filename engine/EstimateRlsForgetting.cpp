/*
 * The shared RLS kernel template with forgetting on; the default entry takes the fastest kernel
 * available.
 */
#include "EstimateRlsForgetting.h"

#include "RlsKernel.h"

namespace talvira {

void EstimateRlsForgettingWith(RlsKernel kernel, ExperimentState& state, double y, double ym) {
  rls_kernel::Estimate<true>(kernel, state, y, ym);
}

void EstimateRlsForgetting(ExperimentState& state, double y, double ym) {
  EstimateRlsForgettingWith(RlsFastestKernel(), state, y, ym);
}

}  // namespace talvira
