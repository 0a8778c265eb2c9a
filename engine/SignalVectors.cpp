#include "SignalVectors.h"

namespace talvira {

void UpdateObjectRegressor(ExperimentState& state, double y, double u) {
  const int n = state.setup.PlantOrder;
  auto& x = state.run.ObjectRegressor;
  if (n <= 0) {
    x[1] = u;
    return;
  }
  // Shift from the end backwards so nothing is overwritten before it has moved.
  for (int j = n; j >= 1; --j) {
    x[j + 1] = x[j];
  }
  for (int j = 2 * n; j >= n + 2; --j) {
    x[j + 1] = x[j];
  }
  x[1] = u;
  x[n + 2] = y;
}

void UpdateModelRegressor(ExperimentState& state, double y, double u) {
  const int r = state.setup.ModelRightOrder;
  const int l = state.setup.ModelLeftOrder;
  const int m = r + l;
  auto& x = state.run.ModelRegressor;
  // The input part and the output part move independently.
  if (r >= 1) {
    for (int j = r - 1; j >= 1; --j) {
      x[j + 1] = x[j];
    }
    x[1] = u;
  }
  if (l >= 1) {
    for (int j = m - 1; j >= r + 1; --j) {
      x[j + 1] = x[j];
    }
    x[r + 1] = y;
  }
}

}  // namespace talvira
