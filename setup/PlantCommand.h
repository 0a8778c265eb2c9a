#pragma once

#include "ExperimentState.h"

namespace talvira {

class TForm2;
class TForm3;
class TForm7;

// "ОБЪЕКТ": the order, the parameters and the discrete plant's coefficients.
// Each value is stored as soon as it is read, so a failure keeps what came
// before it; the run-time rows, picture and lines never outlive one showing.
class PlantCommand {
 public:
  PlantCommand(ExperimentSetup& setup, TForm2& order, TForm3& parameters, TForm7& result);

  // Throws ProgramError or FloatError; the caller shows the message.
  void Run();

 private:
  // One pass through the parameter dialog; true when it was confirmed.
  bool EnterParameters(char separator);
  void ShowResult(char separator);

  ExperimentSetup& setup_;
  TForm2& order_;
  TForm3& parameters_;
  TForm7& result_;
};

}  // namespace talvira
