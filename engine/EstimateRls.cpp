/*
 * Decides once per process whether AVX can be used (x86-64 only) and routes both entry points to
 * the shared kernel template with forgetting off.
 */
#include "EstimateRls.h"

#include "RlsKernel.h"

namespace talvira {

namespace {

#if defined(__x86_64__)
bool ProcessorHasAvx() {
  // The static initialiser probes the processor on the first call only; __builtin_cpu_init must
  // run before __builtin_cpu_supports.
  static const bool hasAvx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return hasAvx;
}
#endif

}  // namespace

bool RlsKernelAvailable(RlsKernel kernel) {
#if defined(__x86_64__)
  return kernel == RlsKernel::kPortable || ProcessorHasAvx();
#else
  return kernel == RlsKernel::kPortable;
#endif
}

RlsKernel RlsFastestKernel() {
  static const RlsKernel kernel =
      RlsKernelAvailable(RlsKernel::kWide) ? RlsKernel::kWide : RlsKernel::kPortable;
  return kernel;
}

void EstimateRlsWith(RlsKernel kernel, ExperimentState& state, double y, double ym) {
  rls_kernel::Estimate<false>(kernel, state, y, ym);
}

void EstimateRls(ExperimentState& state, double y, double ym) {
  EstimateRlsWith(RlsFastestKernel(), state, y, ym);
}

}  // namespace talvira
