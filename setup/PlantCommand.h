#pragma once

#include "ExperimentState.h"

namespace talvira {

class PlantOrderDialog;
class PlantParametersDialog;
class PlantCoefficientsDialog;

// "ОБЪЕКТ": the order, the parameters and the discrete plant's coefficients.
// Each value is stored as soon as it is read, so a failure keeps what came
// before it; the run-time rows, picture and lines never outlive one showing.
class PlantCommand {
 public:
  PlantCommand(ExperimentSetup& setup, PlantOrderDialog& order, PlantParametersDialog& parameters,
               PlantCoefficientsDialog& result);

  // Throws ProgramError or FloatError; the caller shows the message.
  void Run();

 private:
  // One pass through the parameter dialog; true when it was confirmed.
  bool EnterParameters(char separator);
  void ShowResult(char separator);

  ExperimentSetup& setup_;
  PlantOrderDialog& order_;
  PlantParametersDialog& parameters_;
  PlantCoefficientsDialog& result_;
};

}  // namespace talvira
