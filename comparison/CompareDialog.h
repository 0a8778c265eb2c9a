#pragma once

#include <cstdint>
#include <vector>

#include "ExperimentState.h"
#include "MethodTable.h"
#include "ModalDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvira {

// The dialog of "СРАВНИТЬ МЕТОДЫ…": which methods to compare (all by
// default), the number of observations, ALPHA for the least-squares methods
// and the Kalman filter (with λ and a trace limit, with q and r), one GAMMA
// per gradient method, and the seed of the random generator. Created once and
// hidden between showings, so the fields keep the text last typed; the count
// starts from the value last used in "РЕШЕНИЕ", each coefficient from what
// the command gives (SetCoefficient), the seed from the clock at every showing.
class CompareDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit CompareDialog(QWidget* parent = nullptr);

  // A coefficient that moves the method's parameters on the help's worked
  // example, for a method never used yet; with the further coefficients of
  // forgetting least squares and the Kalman filter.
  static double DefaultCoefficient(Method method);
  static MethodChoice DefaultChoice(Method method);

  // Fills the count if never shown yet from the experiment, takes a fresh
  // clock seed, then runs the dialog; true when confirmed.
  bool Ask(const ExperimentSetup& setup);
  // Writes the coefficients into the method's fields.
  void SetChoice(const MethodChoice& choice);

  // The entries read as the run prompts read them; throw ProgramError with
  // the field's message for bad text.
  std::vector<MethodChoice> Choices() const;
  std::int32_t Observations() const;
  std::uint32_t Seed() const;

  // By method, in the order of MethodTable.
  QCheckBox* MethodCheck(int method) const { return checks_[method]; }
  QLineEdit* CoefficientField(int method) const { return coefficients_[method]; }
  QLineEdit* CoefficientField(Method method) const {
    return coefficients_[static_cast<std::size_t>(method)];
  }
  QLineEdit* ObservationsField() const { return observations_; }
  // λ and the trace limit of forgetting least squares (empty: none), q and r
  // of the Kalman filter.
  QLineEdit* LambdaField() const { return lambda_; }
  QLineEdit* TraceLimitField() const { return traceLimit_; }
  QLineEdit* DriftVarianceField() const { return driftVariance_; }
  QLineEdit* NoiseVarianceField() const { return noiseVariance_; }
  QLineEdit* SeedField() const { return seed_; }

 private:
  void NewSeed();
  // The further coefficients of the choice's method, checked: λ in (0, 1],
  // a trace limit > 0 or none, q >= 0, r > 0; throws ProgramError.
  void ReadExtras(MethodChoice& choice) const;

  std::vector<QCheckBox*> checks_;
  std::vector<QLineEdit*> coefficients_;
  QLineEdit* observations_ = nullptr;
  QLineEdit* lambda_ = nullptr;
  QLineEdit* traceLimit_ = nullptr;
  QLineEdit* driftVariance_ = nullptr;
  QLineEdit* noiseVariance_ = nullptr;
  QLineEdit* seed_ = nullptr;
  bool filled_ = false;
};

}  // namespace talvira
