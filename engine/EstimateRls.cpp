#include "EstimateRls.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "CheckedMath.h"

namespace talvira {

namespace {

constexpr int kStride = kModelCapacity;

// B := A * P for the leading m x m blocks (row stride kStride). Each B[i][j]
// accumulates A[i][l] * P[l][j] from 0 in increasing l; the loop over j is
// innermost so it runs over contiguous memory, and with m fixed at compile
// time the row of B stays in registers. A non-finite entry throws, checked
// row by row in increasing j, before any of P is replaced.
template <int M>
void MultiplyChecked(const double* a, const double* p, double* b) {
  for (int i = 0; i < M; ++i) {
    double row[M];
    for (int j = 0; j < M; ++j) {
      row[j] = 0.0;
    }
    for (int l = 0; l < M; ++l) {
      const double factor = a[i * kStride + l];
      const double* pRow = p + l * kStride;
      for (int j = 0; j < M; ++j) {
        row[j] += factor * pRow[j];
      }
    }
    CheckedMath::StoreAll(row, M);
    std::memcpy(b + i * kStride, row, sizeof(row));
  }
}

using MultiplyFunction = void (*)(const double*, const double*, double*);

template <std::size_t... Sizes>
constexpr std::array<MultiplyFunction, sizeof...(Sizes)> MakeMultiplyTable(
    std::index_sequence<Sizes...>) {
  return {&MultiplyChecked<static_cast<int>(Sizes) + 1>...};
}

// Entry m - 1 multiplies m x m blocks.
constexpr auto kMultiply = MakeMultiplyTable(std::make_index_sequence<kModelCapacity>{});

}  // namespace

void EstimateRls(ExperimentState& state, double y, double ym) {
  const int m = state.setup.ModelParamCount;
  if (m <= 0) {
    return;
  }
  const double* x = state.run.ModelRegressor.data();
  double* p = state.run.CovarianceMatrix;
  double* theta = state.setup.ModelTheta.data();
  const std::int32_t* adjust = state.setup.AdjustFlags.data();

  // 1. The a-priori error.
  const double e = CheckedMath::Store(y - ym);

  // 2. A new run starts from Alpha * I.
  if (state.run.IterationIndex == 0) {
    const double alpha = state.setup.Alpha;
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) {
        p[i * kStride + j] = i == j ? alpha : 0.0;
      }
    }
  }

  // 3. v := P x.
  double v[kModelCapacity];
  for (int i = 0; i < m; ++i) {
    double sum = 0.0;
    for (int j = 0; j < m; ++j) {
      sum += p[i * kStride + j] * x[j];
    }
    v[i] = sum;
  }
  CheckedMath::StoreAll(v, m);

  // 4. s := x' v.
  double s = 0.0;
  for (int i = 0; i < m; ++i) {
    s += v[i] * x[i];
  }
  s = CheckedMath::Store(s);

  // 5. g := 1 / (s + 1).
  const double g = CheckedMath::Store(CheckedMath::Divide(1.0, s + 1.0));

  // 6. K := g v.
  double gain[kModelCapacity];
  for (int i = 0; i < m; ++i) {
    gain[i] = g * v[i];
  }
  CheckedMath::StoreAll(gain, m);

  // 7. A := I - K x'.
  double a[kModelCapacity * kStride];
  for (int i = 0; i < m; ++i) {
    double* aRow = a + i * kStride;
    for (int j = 0; j < m; ++j) {
      aRow[j] = -gain[i] * x[j];
    }
    aRow[i] += 1.0;
    CheckedMath::StoreAll(aRow, m);
  }

  // 8. B := A P, then 9. P := B.
  double b[kModelCapacity * kStride];
  kMultiply[m - 1](a, p, b);
  for (int i = 0; i < m; ++i) {
    std::memcpy(p + i * kStride, b + i * kStride, sizeof(double) * m);
  }

  // 10. theta_i += (K_i e) f_i, each correction from the values before the step.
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
