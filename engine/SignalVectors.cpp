#include "SignalVectors.h"

namespace talvira {

namespace {

// Entries first+1 .. last take the values of entries first .. last-1 (indices
// into contiguous storage), moving from the end backwards so nothing is
// overwritten before it has moved. Two entries per step: the shifts are short,
// and a plain one-entry loop would be turned into a library call.
inline void ShiftTowardsEnd(double* x, int first, int last) {
  int j = last;
  for (; j - 2 >= first; j -= 2) {
    const double nearer = x[j - 1];
    const double farther = x[j - 2];
    x[j] = nearer;
    x[j - 1] = farther;
  }
  if (j > first) {
    x[j] = x[j - 1];
  }
}

}  // namespace

void UpdateObjectRegressor(ExperimentState& state, double y, double u) {
  const int n = state.setup.PlantOrder;
  double* x = state.run.ObjectRegressor.data();  // entry i at x[i - 1]
  if (n <= 0) {
    x[0] = u;
    return;
  }
  ShiftTowardsEnd(x, 0, n);          // u(k-1) .. u(k-n)
  ShiftTowardsEnd(x, n + 1, 2 * n);  // y(k-2) .. y(k-n)
  x[0] = u;
  x[n + 1] = y;
}

void UpdateModelRegressor(ExperimentState& state, double y, double u) {
  const int r = state.setup.ModelRightOrder;
  const int l = state.setup.ModelLeftOrder;
  double* x = state.run.ModelRegressor.data();  // entry i at x[i - 1]
  // The input part and the output part move independently.
  if (r >= 1) {
    ShiftTowardsEnd(x, 0, r - 1);
    x[0] = u;
  }
  if (l >= 1) {
    ShiftTowardsEnd(x, r, r + l - 1);
    x[r] = y;
  }
}

}  // namespace talvira
