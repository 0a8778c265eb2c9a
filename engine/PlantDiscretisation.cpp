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

// The drift's way: the same expressions as DiscretiseInto, split so that the
// parts a drift does not move are computed once.

// s[1..n]: the sums of t[1..n] (e from T1..Tn, f from T(n+1)..T(2n)), stored.
[[gnu::always_inline]] inline void StoredSums(int n, const Extended* t, double* s) {
  if (n == 1) {
    s[1] = Store(t[1]);
  } else if (n == 2) {
    s[1] = Store(t[1] + t[2]);
    s[2] = Store(t[1] * t[2]);
  } else {
    s[1] = Store(t[1] + t[2] + t[3]);
    s[2] = Store(t[1] * t[2] + t[2] * t[3] + t[1] * t[3]);
    s[3] = Store(t[1] * t[2] * t[3]);
  }
}

// p[0..n]: the polynomials in the stored sums s[1..n] that DiscretiseInto
// forms, in the same order. From f: what KO multiplies in b0..bn. From e: the
// divisor (stored first for orders 2 and 3) in p[0] and the numerators of
// a1..an.
[[gnu::always_inline]] inline void Polynomials(int n, const double* s, Extended h, Extended h2,
                                               Extended h3, Extended* p) {
  if (n == 1) {
    p[0] = 2 * Extended{s[1]} + h;
    p[1] = h - 2 * Extended{s[1]};
  } else if (n == 2) {
    const Extended s1 = s[1], s2 = s[2];
    p[0] = 4 * s2 + 2 * s1 * h + h * h;
    p[1] = 2 * h * h - 8 * s2;
    p[2] = 4 * s2 - 2 * s1 * h + h * h;
  } else {
    const Extended s1 = s[1], s2 = s[2], s3 = s[3];
    p[0] = 8 * s3 + 4 * s2 * h + 2 * s1 * h2 + h3;
    p[1] = -24 * s3 - 4 * s2 * h + 2 * s1 * h2 + 3 * h3;
    p[2] = 24 * s3 - 4 * s2 * h - 2 * s1 * h2 + 3 * h3;
    p[3] = -8 * s3 + 4 * s2 * h - 2 * s1 * h2 + h3;
  }
}

// The divisor of every coefficient from the denominator polynomials.
[[gnu::always_inline]] inline Extended Divisor(int n, Extended p0) {
  return n == 1 ? p0 : Extended{Store(p0)};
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

void PlantDiscretisation::PrepareDrift(const ExperimentSetup& setup, const long double* values,
                                       const bool* moves, DriftConstants& constants) {
  constants = DriftConstants{};
  const int n = setup.PlantOrder;
  if (n < 1 || n > kMaxPlantOrder) {
    return;  // the full way reports it
  }
  DriftConstants c;
  c.h = setup.SamplingStep;
  c.h2 = c.h * c.h;
  c.h3 = c.h2 * c.h;
  c.denominatorFixed = true;
  c.numeratorSumsFixed = true;
  for (int i = 1; i <= n; ++i) {
    c.denominatorFixed = c.denominatorFixed && !moves[i];
    c.numeratorSumsFixed = c.numeratorSumsFixed && !moves[n + i];
  }
  c.numeratorsFixed = c.numeratorSumsFixed && !moves[0];
  // A fixed part that cannot be computed, or a fixed divisor of zero, leaves
  // every iteration to the full way, which reports the fault where the
  // discretisation meets it.
  try {
    if (c.denominatorFixed) {
      StoredSums(n, values, c.denominatorSums);
      Extended p[4];
      Polynomials(n, c.denominatorSums, c.h, c.h2, c.h3, p);
      c.divisor = Divisor(n, p[0]);
      if (c.divisor == 0) {
        return;
      }
      for (int j = 1; j <= n; ++j) {
        c.a[j] = Store(Divide(p[j], c.divisor));
      }
    }
    if (c.numeratorSumsFixed) {
      StoredSums(n, values + n, c.numeratorSums);
      Polynomials(n, c.numeratorSums, c.h, c.h2, c.h3, c.numeratorPolynomials);
      if (c.numeratorsFixed) {
        for (int j = 0; j <= n; ++j) {
          c.numerators[j] = values[0] * c.numeratorPolynomials[j];
        }
      }
    }
  } catch (const FloatError&) {
    return;
  }
  c.prepared = true;
  constants = c;
}

void PlantDiscretisation::DriftCoefficients(const ExperimentSetup& setup, const DriftConstants& c,
                                            const long double* values,
                                            OneBasedArray<double, kPlantCapacity>& theta) {
  if (!c.prepared) [[unlikely]] {
    Coefficients(setup, values, theta);
    return;
  }
  const int n = setup.PlantOrder;
  const Extended ko = values[0];
  // In DiscretiseInto's order: the sums e, the sums f, the divisor, b0..bn, a1..an.
  double e[4] = {}, f[4] = {};
  Extended ep[4] = {};
  if (!c.denominatorFixed) {
    StoredSums(n, values, e);
  }
  if (!c.numeratorSumsFixed) {
    StoredSums(n, values + n, f);
  }
  Extended divisor = c.divisor;
  if (!c.denominatorFixed) {
    Polynomials(n, e, c.h, c.h2, c.h3, ep);
    divisor = Divisor(n, ep[0]);
  }
  double b[4];
  if (c.numeratorsFixed) {
    for (int j = 0; j <= n; ++j) {
      b[j] = Store(Divide(c.numerators[j], divisor));
    }
  } else {
    Extended fp[4];
    const Extended* polynomials = c.numeratorPolynomials;
    if (!c.numeratorSumsFixed) {
      Polynomials(n, f, c.h, c.h2, c.h3, fp);
      polynomials = fp;
    }
    for (int j = 0; j <= n; ++j) {
      b[j] = Store(Divide(ko * polynomials[j], divisor));
    }
  }
  double a[4];
  if (c.denominatorFixed) {
    for (int j = 1; j <= n; ++j) {
      a[j] = c.a[j];
    }
  } else {
    for (int j = 1; j <= n; ++j) {
      a[j] = Store(Divide(ep[j], divisor));
    }
  }
  for (int j = 0; j <= n; ++j) {
    theta[j + 1] = b[j];
  }
  for (int j = 1; j <= n; ++j) {
    theta[n + 1 + j] = -a[j];
  }
}

}  // namespace talvira
