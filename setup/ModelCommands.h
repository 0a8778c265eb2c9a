#pragma once

#include "ExperimentState.h"

namespace talvira {

class ModelOrdersDialog;
class InitialValuesDialog;
class ImpulseSamplesDialog;

// The model-structure and initial-value commands of the menu. Each throws
// ProgramError or FloatError; the caller shows the message.
class ModelCommands {
 public:
  ModelCommands(ExperimentSetup& setup, ModelOrdersDialog& orders, ImpulseSamplesDialog& samples,
                InitialValuesDialog& initialValues);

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
  ModelOrdersDialog& orders_;
  ImpulseSamplesDialog& samples_;
  InitialValuesDialog& initialValues_;
};

}  // namespace talvira
