/*
 * Carries out the model menu commands: each shows its dialog and, on OK, passes the field texts to
 * ModelSetup, which parses them into the setup. A cancel leaves the setup as it was, apart from
 * the given-values choice.
 */
#include "ModelCommands.h"

#include <QLineEdit>

#include "DecimalSeparator.h"
#include "ImpulseSamplesDialog.h"
#include "InitialValuesDialog.h"
#include "ModelOrdersDialog.h"
#include "ModelSetup.h"
#include "ScopeExit.h"

namespace talvira {

ModelCommands::ModelCommands(ExperimentSetup& setup, ModelOrdersDialog& orders,
                             ImpulseSamplesDialog& samples, InitialValuesDialog& initialValues)
    : setup_(setup), orders_(orders), samples_(samples), initialValues_(initialValues) {}

void ModelCommands::DifferenceEquation() {
  if (!orders_.ShowModal()) {
    return;
  }
  ModelSetup::AcceptDifferenceOrders(setup_, orders_.LeftOrderField()->text().toStdString(),
                                     orders_.RightOrderField()->text().toStdString());
}

void ModelCommands::ImpulseResponse() {
  if (!samples_.ShowModal()) {
    return;
  }
  ModelSetup::AcceptImpulseSamples(setup_, samples_.ValueField()->text().toStdString());
}

void ModelCommands::ZeroInitialValues() {
  ModelSetup::SelectZeroInitialValues(setup_);
}

void ModelCommands::GivenInitialValues() {
  // Chosen at once: a Cancel below does not undo it.
  ModelSetup::SelectGivenInitialValues(setup_);
  const char separator = DecimalSeparator::Current();
  // removeRows runs DestroyRows as the function is left, including when BuildRows, ShowModal or
  // ReadRows throws, so no rows stay for the next showing.
  const ScopeExit removeRows([this] { initialValues_.DestroyRows(); });
  initialValues_.BuildRows(setup_, separator);
  // The rows are read only on OK; a failing row throws out of ReadRows after the rows before it
  // were stored.
  if (initialValues_.ShowModal()) {
    initialValues_.ReadRows(setup_, separator);
  }
}

}  // namespace talvira
