#include "EstimateKalman.h"

#include <cstring>

#include "CheckedMath.h"

namespace talvira {

namespace {

constexpr int kStride = kModelCapacity;

}  // namespace

void EstimateKalman(ExperimentState& state, double y, double ym) {
  const int m = state.setup.ModelParamCount;
  if (m <= 0) {
    return;
  }
  const double* x = state.run.ModelRegressor.data();
  double* p = state.run.CovarianceMatrix;
  double* theta = state.setup.ModelTheta.data();
  const std::int32_t* adjust = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);

  // A new run starts from Alpha * I.
  if (state.run.IterationIndex == 0) {
    const double alpha = state.setup.Alpha;
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) {
        p[i * kStride + j] = i == j ? alpha : 0.0;
      }
    }
  }

  // v := P x and w := x' P (P is not kept symmetric, so both are formed).
  double v[kModelCapacity];
  double w[kModelCapacity] = {};
  for (int i = 0; i < m; ++i) {
    const double* pRow = p + i * kStride;
    double sum = 0.0;
    for (int j = 0; j < m; ++j) {
      sum += pRow[j] * x[j];
      w[j] += x[i] * pRow[j];
    }
    v[i] = sum;
  }
  CheckedMath::StoreAll(v, m);
  CheckedMath::StoreAll(w, m);

  // s := x' v, g := 1 / (r + s), K := g v.
  double s = 0.0;
  for (int i = 0; i < m; ++i) {
    s += v[i] * x[i];
  }
  s = CheckedMath::Store(s);
  const double g = CheckedMath::Store(CheckedMath::Divide(1.0, s + state.setup.NoiseVariance));
  double gain[kModelCapacity];
  for (int i = 0; i < m; ++i) {
    gain[i] = g * v[i];
  }
  CheckedMath::StoreAll(gain, m);

  // B := P - K w + q I, checked before any of P is replaced.
  const double q = state.setup.DriftVariance;
  double b[kModelCapacity * kStride];
  for (int i = 0; i < m; ++i) {
    const double* pRow = p + i * kStride;
    double* bRow = b + i * kStride;
    for (int j = 0; j < m; ++j) {
      bRow[j] = pRow[j] - gain[i] * w[j];
    }
    bRow[i] += q;
    CheckedMath::StoreAll(bRow, m);
  }
  for (int i = 0; i < m; ++i) {
    std::memcpy(p + i * kStride, b + i * kStride, sizeof(double) * m);
  }

  // theta_i += (K_i e) f_i, each correction from the values before the step.
  double next[kModelCapacity];
  for (int i = 0; i < m; ++i) {
    next[i] = theta[i] + (gain[i] * e) * adjust[i];
  }
  if (CheckedMath::AllFinite(next, m)) [[likely]] {
    std::memcpy(theta, next, sizeof(double) * m);
    return;
  }
  for (int i = 0; i < m; ++i) {
    theta[i] = CheckedMath::StoreOrRecompute(
        next[i], [&] { return theta[i] + (static_cast<long double>(gain[i]) * e) * adjust[i]; });
  }
}

}  // namespace talvira
