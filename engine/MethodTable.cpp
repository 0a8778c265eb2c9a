/*
 * Maps each estimation method to its row in one fixed table. A row holds the method, its file key,
 * the coefficient it is run with (ALPHA or GAMMA) and an update function. The gradient methods are
 * wrapped so that every update shares the signature (state, y, ym) and reads its step from
 * setup.Gamma. Find looks a row up by the method's numeric value, so a compile-time check makes
 * sure row i holds method i. FromKey instead scans the rows by name, and ApplyTo writes a chosen
 * method and its coefficients into the setup.
 */
#include "MethodTable.h"

#include <array>

#include "EstimateKalman.h"
#include "EstimateRls.h"
#include "EstimateRlsForgetting.h"
#include "GradientEstimators.h"

namespace talvira {

namespace {

// The gradient methods read their step from the setup; stochastic
// approximation also divides it by the iteration.
void UpdateStochasticApproximation(ExperimentState& state, double y, double ym) {
  // Only this wrapper passes the iteration index; the other gradient wrappers pass only Gamma.
  EstimateStochasticApproximation(state, y, ym, state.setup.Gamma, state.run.IterationIndex);
}
void UpdateKaczmarz(ExperimentState& state, double y, double ym) {
  EstimateKaczmarz(state, y, ym, state.setup.Gamma);
}
void UpdateGradientQuadratic(ExperimentState& state, double y, double ym) {
  EstimateGradientQuadratic(state, y, ym, state.setup.Gamma);
}
void UpdateGradientModulus(ExperimentState& state, double y, double ym) {
  EstimateGradientModulus(state, y, ym, state.setup.Gamma);
}
void UpdateSimplifiedQuadratic(ExperimentState& state, double y, double ym) {
  EstimateSimplifiedQuadratic(state, y, ym, state.setup.Gamma);
}
void UpdateSimplifiedModulus(ExperimentState& state, double y, double ym) {
  EstimateSimplifiedModulus(state, y, ym, state.setup.Gamma);
}
void UpdateSign(ExperimentState& state, double y, double ym) {
  EstimateSign(state, y, ym, state.setup.Gamma);
}
// UpdateOf returns this for a value outside the table, so a caller can always call the result
// without a null check.
void UpdateNothing(ExperimentState&, double, double) {}

// In menu order; row i holds method i.
constexpr std::array<MethodEntry, MethodTable::kCount> kMethods = {{
    {Method::kRls, "rls", Coefficient::kAlpha, &EstimateRls},
    {Method::kStochasticApproximation, "stochastic-approximation", Coefficient::kGamma,
     &UpdateStochasticApproximation},
    {Method::kKaczmarz, "kaczmarz", Coefficient::kGamma, &UpdateKaczmarz},
    {Method::kGradientQuadratic, "gradient-quadratic", Coefficient::kGamma,
     &UpdateGradientQuadratic},
    {Method::kGradientModulus, "gradient-modulus", Coefficient::kGamma, &UpdateGradientModulus},
    {Method::kSimplifiedQuadratic, "simplified-quadratic", Coefficient::kGamma,
     &UpdateSimplifiedQuadratic},
    {Method::kSimplifiedModulus, "simplified-modulus", Coefficient::kGamma,
     &UpdateSimplifiedModulus},
    {Method::kSign, "sign", Coefficient::kGamma, &UpdateSign},
    {Method::kRlsForgetting, "rls-forgetting", Coefficient::kAlpha, &EstimateRlsForgetting},
    {Method::kKalman, "kalman", Coefficient::kAlpha, &EstimateKalman},
}};

constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kMethods.size(); ++i) {
    // If two rows were swapped, for example Kaczmarz placed before stochastic approximation, row 1
    // would hold id 2, this returns false and the static_assert stops the build.
    if (static_cast<std::size_t>(kMethods[i].id) != i) return false;
  }
  return true;
}
// Find indexes the table by the method's value; a row left out of kCount
// leaves an empty row behind, which fails here too.
static_assert(RowsInOrder(), "row i of the method table must hold method i");

}  // namespace

// Only the fields of the chosen method change. For example, kSign with coefficient 0.5 sets Gamma
// to 0.5, while Alpha, Lambda, TraceLimit and both variances keep their old values.
void MethodChoice::ApplyTo(ExperimentSetup& setup) const {
  setup.EstimationMethod = method;
  if (MethodTable::TakesAlpha(method)) {
    setup.Alpha = coefficient;
  } else {
    setup.Gamma = coefficient;
  }
  if (method == Method::kRlsForgetting) {
    setup.Lambda = lambda;
    setup.TraceLimit = traceLimit;
  } else if (method == Method::kKalman) {
    setup.DriftVariance = driftVariance;
    setup.NoiseVariance = noiseVariance;
  }
}

std::span<const MethodEntry> MethodTable::All() {
  return kMethods;
}

const MethodEntry* MethodTable::Find(Method id) {
  const auto index = static_cast<std::size_t>(id);
  // A value at or beyond the row count gives null rather than reading past the array.
  return index < kMethods.size() ? &kMethods[index] : nullptr;
}

const MethodEntry* MethodTable::FromKey(std::string_view key) {
  for (const MethodEntry& entry : kMethods) {
    // Compares the text itself, not the pointer, and returns the first row whose key matches.
    if (key == entry.key) return &entry;
  }
  return nullptr;
}

const char* MethodTable::Key(Method id) {
  const MethodEntry* entry = Find(id);
  return entry != nullptr ? entry->key : nullptr;
}

bool MethodTable::TakesAlpha(Method id) {
  const MethodEntry* entry = Find(id);
  // A value outside the table gives false here, so it counts as a GAMMA method.
  return entry != nullptr && entry->coefficient == Coefficient::kAlpha;
}

MethodUpdate MethodTable::UpdateOf(Method id) {
  const MethodEntry* entry = Find(id);
  return entry != nullptr ? entry->update : &UpdateNothing;
}

}  // namespace talvira
