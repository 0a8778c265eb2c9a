#pragma once

#include <QCoreApplication>
#include <QString>

#include "ExperimentState.h"

namespace talvira {

// One line saying which experiment is in force, in the menu's own words: the
// plant with the rows of its dialog, the model form, the initial conditions,
// the input, the noise level and the method. Numbers as the dialogs show them.
class ExperimentSummary {
  Q_DECLARE_TR_FUNCTIONS(ExperimentSummary)

 public:
  static QString Text(const ExperimentSetup& setup, char separator);
};

}  // namespace talvira
