#include "PlantDiscretisation.h"

#include <string>

#include "CheckedMath.h"
#include "FloatError.h"

namespace talvira {

namespace {

// Every expression is evaluated in long double (the 64-bit mantissa of the
// extended format) from stored values and rounded to double only when stored.
using Extended = long double;

double Store(Extended value) {
  return CheckedMath::Store(value);
}

Extended Divide(Extended a, Extended b) {
  return CheckedMath::Divide(a, b);
}

// The steps of the discretisation into `setup`, which is an ExperimentSetup or
// anything with its working values and ObjectTheta under the same names.
// values[0] is KO, values[1..2n] are T1..T(2n), each a 6-byte real widened.
template <typename Target>
void DiscretiseInto(int n, const Extended* values, double step, Target& setup) {
  if (n < 1 || n > kMaxPlantOrder) {
    throw ProgramError("Plant order " + std::to_string(n) + " is outside 1..3");
  }
  const Extended ko = values[0];
  const Extended h = step;
  const Extended* t = values;  // T1..T(2n); t[0] unused

  auto& e = setup.DenominatorSums;
  auto& f = setup.NumeratorSums;
  auto& a = setup.DenominatorCoefficients;
  double* b = setup.NumeratorCoefficients;

  if (n == 1) {
    e[1] = Store(t[1]);
    f[1] = Store(t[2]);
    // The divisor 2·e1 + h is evaluated inside each expression, not stored.
    b[0] = Store(Divide(ko * (2 * Extended{f[1]} + h), 2 * Extended{e[1]} + h));
    b[1] = Store(Divide(ko * (h - 2 * Extended{f[1]}), 2 * Extended{e[1]} + h));
    a[1] = Store(Divide(h - 2 * Extended{e[1]}, 2 * Extended{e[1]} + h));
  } else if (n == 2) {
    e[1] = Store(t[1] + t[2]);
    e[2] = Store(t[1] * t[2]);
    f[1] = Store(t[3] + t[4]);
    f[2] = Store(t[3] * t[4]);
    const Extended e1 = e[1], e2 = e[2], f1 = f[1], f2 = f[2];
    setup.DenominatorLead = Store(4 * e2 + 2 * e1 * h + h * h);
    const Extended d0 = setup.DenominatorLead;
    b[0] = Store(Divide(ko * (4 * f2 + 2 * f1 * h + h * h), d0));
    b[1] = Store(Divide(ko * (2 * h * h - 8 * f2), d0));
    b[2] = Store(Divide(ko * (4 * f2 - 2 * f1 * h + h * h), d0));
    a[1] = Store(Divide(2 * h * h - 8 * e2, d0));
    a[2] = Store(Divide(4 * e2 - 2 * e1 * h + h * h, d0));
  } else {
    e[1] = Store(t[1] + t[2] + t[3]);
    e[2] = Store(t[1] * t[2] + t[2] * t[3] + t[1] * t[3]);
    e[3] = Store(t[1] * t[2] * t[3]);
    f[1] = Store(t[4] + t[5] + t[6]);
    f[2] = Store(t[4] * t[5] + t[5] * t[6] + t[4] * t[6]);
    f[3] = Store(t[4] * t[5] * t[6]);
    const Extended e1 = e[1], e2 = e[2], e3 = e[3], f1 = f[1], f2 = f[2], f3 = f[3];
    // h² and h³ as powers, each rounded once to the 64-bit mantissa.
    const Extended h2 = h * h;
    const Extended h3 = h2 * h;
    setup.DenominatorLead = Store(8 * e3 + 4 * e2 * h + 2 * e1 * h2 + h3);
    const Extended d0 = setup.DenominatorLead;
    b[0] = Store(Divide(ko * (8 * f3 + 4 * f2 * h + 2 * f1 * h2 + h3), d0));
    b[1] = Store(Divide(ko * (-24 * f3 - 4 * f2 * h + 2 * f1 * h2 + 3 * h3), d0));
    b[2] = Store(Divide(ko * (24 * f3 - 4 * f2 * h - 2 * f1 * h2 + 3 * h3), d0));
    b[3] = Store(Divide(ko * (-8 * f3 + 4 * f2 * h - 2 * f1 * h2 + h3), d0));
    a[1] = Store(Divide(-24 * e3 - 4 * e2 * h + 2 * e1 * h2 + 3 * h3, d0));
    a[2] = Store(Divide(24 * e3 - 4 * e2 * h - 2 * e1 * h2 + 3 * h3, d0));
    a[3] = Store(Divide(-8 * e3 + 4 * e2 * h - 2 * e1 * h2 + h3, d0));
  }

  // Every coefficient is computed: only now does the plant's vector change.
  for (int j = 0; j <= n; ++j) {
    setup.ObjectTheta[j + 1] = b[j];
  }
  for (int j = 1; j <= n; ++j) {
    setup.ObjectTheta[n + 1 + j] = -a[j];
  }
  setup.ThetaPlantOrder = n;
}

// The working values of a discretisation that leaves the setup alone.
struct Working {
  OneBasedArray<double, 3> DenominatorSums;
  OneBasedArray<double, 3> NumeratorSums;
  double DenominatorLead = 0;
  OneBasedArray<double, 3> DenominatorCoefficients;
  double NumeratorCoefficients[4] = {};
  OneBasedArray<double, kPlantCapacity> ObjectTheta;
  std::int32_t ThetaPlantOrder = 0;
};

// Widened exactly.
void Widen(Real6 gain, const OneBasedArray<Real6, 6>& timeConstants, int n, Extended* values) {
  values[0] = gain.ToLongDouble();
  for (int i = 1; i <= 2 * n && i <= 6; ++i) {
    values[i] = timeConstants[i].ToLongDouble();
  }
}

}  // namespace

void PlantDiscretisation::Discretise(ExperimentSetup& setup) {
  Extended values[7] = {};
  Widen(setup.PlantGain, setup.PlantTimeConstants, setup.PlantOrder, values);
  DiscretiseInto(setup.PlantOrder, values, setup.SamplingStep, setup);
}

void PlantDiscretisation::Coefficients(const ExperimentSetup& setup, Real6 gain,
                                       const OneBasedArray<Real6, 6>& timeConstants,
                                       OneBasedArray<double, kPlantCapacity>& theta) {
  Extended values[7] = {};
  Widen(gain, timeConstants, setup.PlantOrder, values);
  Coefficients(setup, values, theta);
}

void PlantDiscretisation::Coefficients(const ExperimentSetup& setup, const long double* values,
                                       OneBasedArray<double, kPlantCapacity>& theta) {
  Working working;
  DiscretiseInto(setup.PlantOrder, values, setup.SamplingStep, working);
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) {
    theta[i] = working.ObjectTheta[i];
  }
}

}  // namespace talvira
