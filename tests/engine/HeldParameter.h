#pragma once

#include <gtest/gtest.h>

#include "ExperimentState.h"
#include "SameBits.h"

namespace talvira {

// Three steps of a least-squares-like `update` from `start` (M = 3), once with
// every parameter adjusted and once with parameter 2 held at 0.75: the held
// one keeps its value while the others and the matrix move exactly as when it
// is adjusted.
inline void ExpectHeldParameterKeepsItsValue(const ExperimentState& start,
                                             void (*update)(ExperimentState&, double, double)) {
  ExperimentState adjusted = start;
  ExperimentState held = adjusted;
  held.setup.AdjustFlags[2] = 0;
  for (ExperimentState* state : {&adjusted, &held}) state->setup.ModelTheta[2] = 0.75;
  const double regressors[][3] = {{0.2, 0.4, 0.1}, {0.8, 0.2, 0.4}, {0.6, 0.0, 0.2}};
  for (int k = 0; k < 3; ++k) {
    for (ExperimentState* state : {&adjusted, &held}) {
      state->run.IterationIndex = k;
      for (int i = 1; i <= 3; ++i) state->run.ModelRegressor[i] = regressors[k][i - 1];
      update(*state, 1.0 + k, 0.5);
    }
  }
  EXPECT_EQ(held.setup.ModelTheta[2], 0.75);
  EXPECT_NE(adjusted.setup.ModelTheta[2], 0.75);
  EXPECT_EQ(held.setup.ModelTheta[1], adjusted.setup.ModelTheta[1]);
  EXPECT_EQ(held.setup.ModelTheta[3], adjusted.setup.ModelTheta[3]);
  EXPECT_TRUE(SameBits(held.run.CovarianceMatrix, adjusted.run.CovarianceMatrix));
}

}  // namespace talvira
