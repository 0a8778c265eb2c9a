#pragma once

#include <QString>

namespace talvira {

// Which coefficient of a difference equation a parameter TETA[i] is. The
// parameters are ordered like the signal vector: first the weights of the
// input samples u(k), u(k−1), … (b₀, b₁, …), then those of the past outputs
// y(k−1), y(k−2), … (−a₁, −a₂, …: the equation is written
// y(k) = b₀u(k) + … − a₁y(k−1) − …, and the parameter is the term's weight).
// A model without output terms is a finite impulse response: its weights are
// the samples h(0), h(1), … of the impulse response.
class CoefficientNames {
 public:
  // `inputs` parameters weigh input samples and `outputs` past outputs;
  // `i` counts from 1. A plant of order n has n + 1 and n.
  static QString Symbol(int inputs, int outputs, int i);  // "b₀", "−a₁", "h(2)"
  static QString Term(int inputs, int outputs, int i);    // "u(k)", "y(k−1)"
  // "TETA[4] = −a₁, коэффициент при y(k−1)" with `name` before the "=".
  static QString Describe(const QString& name, int inputs, int outputs, int i);
};

}  // namespace talvira
