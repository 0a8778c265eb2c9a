#pragma once

// The least-squares update shared by the designed recursive least squares and
// the one with a forgetting factor: one template, so that with lambda = 1 the
// two make the same operations in the same order and agree bit for bit, on
// either kernel. Included by EstimateRls.cpp and EstimateRlsForgetting.cpp only.

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "CheckedMath.h"
#include "EstimateRls.h"
#include "ExperimentState.h"

namespace talvira::rls_kernel {

constexpr int kStride = kModelCapacity;

// Vector types of the product kernels.
using Vec2 = double __attribute__((vector_size(16)));
using Vec4 = double __attribute__((vector_size(32)));

// B := A P for the leading M x M blocks (row stride kStride): for each row i,
// every B[i][j] starts from 0 and adds A[i][l] * P[l][j] in increasing l, the
// loop over j innermost and running along a row of P. The row's partial sums
// stay in registers: vectors of V, then a pair, then a single column. A
// non-finite entry throws, checked row by row in increasing j, before any of P
// is replaced.
template <typename V, int M>
[[gnu::always_inline]] inline void ProductRows(const double* a, const double* p, double* b) {
  constexpr int kWidth = sizeof(V) / sizeof(double);
  constexpr int kVectors = M / kWidth;
  constexpr bool kPair = kWidth > 2 && (M % kWidth) / 2 > 0;
  constexpr bool kSingle = M % 2 != 0;
  for (int i = 0; i < M; ++i) {
    const double* aRow = a + i * kStride;
    V sums[kVectors > 0 ? kVectors : 1] = {};
    Vec2 pairSum = {};
    double singleSum = 0.0;
    for (int l = 0; l < M; ++l) {
      const double factor = aRow[l];
      const double* pRow = p + l * kStride;
      V factors;
      for (int w = 0; w < kWidth; ++w) {
        factors[w] = factor;
      }
      if constexpr (kVectors > 0) {
#pragma GCC unroll 16
        for (int n = 0; n < kVectors; ++n) {
          V column;
          std::memcpy(&column, pRow + n * kWidth, sizeof column);
          sums[n] += factors * column;
        }
      }
      if constexpr (kPair) {
        const Vec2 pairFactors = {factor, factor};
        Vec2 column;
        std::memcpy(&column, pRow + kVectors * kWidth, sizeof column);
        pairSum += pairFactors * column;
      }
      if constexpr (kSingle) {
        singleSum += factor * pRow[M - 1];
      }
    }
    double* bRow = b + i * kStride;
    if constexpr (kVectors > 0) {
#pragma GCC unroll 16
      for (int n = 0; n < kVectors; ++n) {
        std::memcpy(bRow + n * kWidth, &sums[n], sizeof(V));
      }
    }
    if constexpr (kPair) {
      std::memcpy(bRow + kVectors * kWidth, &pairSum, sizeof pairSum);
    }
    if constexpr (kSingle) {
      bRow[M - 1] = singleSum;
    }
    CheckedMath::StoreAll(bRow, M);
  }
}

// Steps 2 to 10 for M parameters, every loop with a fixed trip count. With
// kForgetting the denominator 1 + s is lambda + s, the product is multiplied
// by 1/lambda (exactly itself for lambda = 1) and, with a trace limit, scaled
// down to it when its trace exceeds it.
template <typename V, int M, bool kForgetting>
[[gnu::always_inline]] inline void Update(ExperimentState& state, double e) {
  const double* x = state.run.ModelRegressor.data();
  double* p = state.run.CovarianceMatrix;
  double* theta = state.setup.ModelTheta.data();
  const std::int32_t* adjust = state.setup.AdjustFlags.data();

  // 2. A new run starts from Alpha * I.
  if (state.run.IterationIndex == 0) {
    const double alpha = state.setup.Alpha;
    for (int i = 0; i < M; ++i) {
      for (int j = 0; j < M; ++j) {
        p[i * kStride + j] = i == j ? alpha : 0.0;
      }
    }
  }

  // 3. v := P x.
  double v[M];
  for (int i = 0; i < M; ++i) {
    double sum = 0.0;
    for (int j = 0; j < M; ++j) {
      sum += p[i * kStride + j] * x[j];
    }
    v[i] = sum;
  }
  CheckedMath::StoreAll(v, M);

  // 4. s := x' v.
  double s = 0.0;
  for (int i = 0; i < M; ++i) {
    s += v[i] * x[i];
  }
  s = CheckedMath::Store(s);

  // 5. g := 1 / (s + 1), or 1 / (s + lambda).
  const double lambda = kForgetting ? state.setup.Lambda : 1.0;
  const double g = CheckedMath::Store(CheckedMath::Divide(1.0, s + lambda));

  // 6. K := g v.
  double gain[M];
  for (int i = 0; i < M; ++i) {
    gain[i] = g * v[i];
  }
  CheckedMath::StoreAll(gain, M);

  // 7. A := I - K x'.
  double a[M * kStride];
  for (int i = 0; i < M; ++i) {
    double* aRow = a + i * kStride;
    for (int j = 0; j < M; ++j) {
      aRow[j] = -gain[i] * x[j];
    }
    aRow[i] += 1.0;
    CheckedMath::StoreAll(aRow, M);
  }

  // 8. B := A P.
  double b[M * kStride];
  ProductRows<V, M>(a, p, b);
  if constexpr (kForgetting) {
    // B := B / lambda, as a product with 1/lambda; then the trace bound.
    const double inverse = CheckedMath::Store(CheckedMath::Divide(1.0, lambda));
    for (int i = 0; i < M; ++i) {
      double* bRow = b + i * kStride;
      for (int j = 0; j < M; ++j) {
        bRow[j] *= inverse;
      }
      CheckedMath::StoreAll(bRow, M);
    }
    const double limit = state.setup.TraceLimit;
    if (limit > 0.0) {
      double trace = 0.0;
      for (int i = 0; i < M; ++i) {
        trace += b[i * kStride + i];
      }
      if (trace > limit) {
        const double scale = limit / trace;
        for (int i = 0; i < M; ++i) {
          for (int j = 0; j < M; ++j) {
            b[i * kStride + j] *= scale;
          }
        }
      }
    }
  }
  // 9. P := B.
  for (int i = 0; i < M; ++i) {
    std::memcpy(p + i * kStride, b + i * kStride, sizeof(double) * M);
  }

  // 10. theta_i += (K_i e) f_i, each correction from the values before the step.
  double next[M];
  for (int i = 0; i < M; ++i) {
    next[i] = theta[i] + (gain[i] * e) * adjust[i];
  }
  if (CheckedMath::AllFinite(next, M)) [[likely]] {
    std::memcpy(theta, next, sizeof next);
    return;
  }
  for (int i = 0; i < M; ++i) {
    theta[i] = CheckedMath::StoreOrRecompute(
        next[i], [&] { return theta[i] + (static_cast<long double>(gain[i]) * e) * adjust[i]; });
  }
}

using UpdateFunction = void (*)(ExperimentState&, double);
using UpdateTable = std::array<UpdateFunction, kModelCapacity>;

template <int M, bool kForgetting>
void UpdatePortable(ExperimentState& state, double e) {
  Update<Vec2, M, kForgetting>(state, e);
}

template <bool kForgetting, std::size_t... Sizes>
constexpr UpdateTable MakePortableTable(std::index_sequence<Sizes...>) {
  return {&UpdatePortable<static_cast<int>(Sizes) + 1, kForgetting>...};
}

// Entry m - 1 updates m parameters.
template <bool kForgetting>
constexpr UpdateTable kUpdatePortable =
    MakePortableTable<kForgetting>(std::make_index_sequence<kModelCapacity>{});

#if defined(__x86_64__)
// The same operations in the same order on wider registers: identical results
// in about half the instructions of the matrix product.
template <int M, bool kForgetting>
[[gnu::target("avx")]] void UpdateWide(ExperimentState& state, double e) {
  Update<Vec4, M, kForgetting>(state, e);
}

template <bool kForgetting, std::size_t... Sizes>
constexpr UpdateTable MakeWideTable(std::index_sequence<Sizes...>) {
  return {&UpdateWide<static_cast<int>(Sizes) + 1, kForgetting>...};
}

template <bool kForgetting>
constexpr UpdateTable kUpdateWide =
    MakeWideTable<kForgetting>(std::make_index_sequence<kModelCapacity>{});
#endif

template <bool kForgetting>
const UpdateTable& TableFor(RlsKernel kernel) {
#if defined(__x86_64__)
  if (kernel == RlsKernel::kWide) {
    return kUpdateWide<kForgetting>;
  }
#endif
  (void)kernel;
  return kUpdatePortable<kForgetting>;
}

// Step 1 and the update of the model's size on the given kernel.
template <bool kForgetting>
void Estimate(RlsKernel kernel, ExperimentState& state, double y, double ym) {
  const int m = state.setup.ModelParamCount;
  if (m <= 0) {
    return;
  }
  // 1. The a-priori error.
  const double e = CheckedMath::Store(y - ym);
  TableFor<kForgetting>(kernel)[m - 1](state, e);
}

}  // namespace talvira::rls_kernel
