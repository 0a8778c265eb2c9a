#pragma once

#include "ExperimentState.h"

namespace talvira {

// Shift the plant's and the model's signal vectors by one sample.
//   ObjectRegressor = u(k), ..., u(k-n), y(k-1), ..., y(k-n)
//   ModelRegressor  = u(k), ..., u(k-R+1), y(k-1), ..., y(k-L)
// y is the plant output of the previous iteration, u the new input sample.
void UpdateObjectRegressor(ExperimentState& state, double y, double u);
void UpdateModelRegressor(ExperimentState& state, double y, double u);

}  // namespace talvira
