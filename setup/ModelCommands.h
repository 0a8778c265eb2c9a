#pragma once

#include "ExperimentState.h"

namespace talvira {

class TForm8;
class TForm9;
class TForm13;

// The model-structure and initial-value commands of the menu. Each throws
// ProgramError or FloatError; the caller shows the message.
class ModelCommands {
 public:
  ModelCommands(ExperimentSetup& setup, TForm8& orders, TForm13& samples, TForm9& initialValues);

  // "РАЗНОСТНОЕ УРАВНЕНИЕ": left and right orders.
  void DifferenceEquation();
  // "ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ": number of impulse-response samples.
  void ImpulseResponse();
  // "НУЛЕВЫЕ": zero initial conditions.
  void ZeroInitialValues();
  // "ЗАДАННЫЕ И ФИКСИРОВАННЫЕ": given values, each optionally held.
  void GivenInitialValues();

 private:
  ExperimentSetup& setup_;
  TForm8& orders_;
  TForm13& samples_;
  TForm9& initialValues_;
};

}  // namespace talvira
