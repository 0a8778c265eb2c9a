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
// default), the number of observations, ALPHA for least squares and one GAMMA
// per gradient method, and the seed of the random generator. Created once and
// hidden between showings, so the fields keep the text last typed; the count
// starts from the value last used in "РЕШЕНИЕ", each coefficient from what
// the command gives (SetCoefficient), the seed from the clock at every showing.
class CompareDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit CompareDialog(QWidget* parent = nullptr);

  // A coefficient that moves the method's parameters on the help's worked
  // example, for a method never used yet.
  static double DefaultCoefficient(Method method);

  // Fills the count if never shown yet from the experiment, takes a fresh
  // clock seed, then runs the dialog; true when confirmed.
  bool Ask(const ExperimentSetup& setup);
  // Writes the value into the method's coefficient field.
  void SetCoefficient(Method method, double value);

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
  QLineEdit* SeedField() const { return seed_; }

 private:
  void NewSeed();

  std::vector<QCheckBox*> checks_;
  std::vector<QLineEdit*> coefficients_;
  QLineEdit* observations_ = nullptr;
  QLineEdit* seed_ = nullptr;
  bool filled_ = false;
};

}  // namespace talvira
