/*
 * Runs the plant command. The order dialog repeats until an order is accepted and the parameter
 * dialog is confirmed; then the plant is discretised and its coefficients are shown.
 */
#include "PlantCommand.h"

#include <QLineEdit>

#include "DecimalSeparator.h"
#include "PlantCoefficientsDialog.h"
#include "PlantDiscretisation.h"
#include "PlantOrderDialog.h"
#include "PlantParametersDialog.h"
#include "PlantSetup.h"
#include "ScopeExit.h"

namespace talvira {

PlantCommand::PlantCommand(ExperimentSetup& setup, PlantOrderDialog& order,
                           PlantParametersDialog& parameters, PlantCoefficientsDialog& result)
    : setup_(setup), order_(order), parameters_(parameters), result_(result) {}

void PlantCommand::Run() {
  const char separator = DecimalSeparator::Current();
  for (;;) {
    // Cancel on the order dialog ends the command without discretising.
    if (!order_.ShowModal()) {
      return;
    }
    // An order outside 1..3 brings the order dialog back without a word.
    if (!PlantSetup::AcceptOrder(setup_, order_.ValueField()->text().toStdString())) {
      continue;
    }
    // Cancelling the parameters brings the order dialog back rather than ending the command.
    if (EnterParameters(separator)) {
      break;
    }
  }
  PlantDiscretisation::Discretise(setup_);
  ShowResult(separator);
}

bool PlantCommand::EnterParameters(char separator) {
  // ScopeExit removes the rows and picture however the pass ends, including a throw from ReadRows;
  // the explicit DestroyPicture below runs first, so the later call finds a null pointer.
  const ScopeExit removeRows([this] {
    parameters_.DestroyPicture();
    parameters_.DestroyRows();
  });
  parameters_.BuildRows(setup_, separator);
  parameters_.BuildPicture(setup_);
  const bool confirmed = parameters_.ShowModal();
  parameters_.DestroyPicture();
  if (confirmed) {
    parameters_.ReadRows(setup_, separator);
  }
  return confirmed;
}

void PlantCommand::ShowResult(char separator) {
  const ScopeExit removeLines([this] { result_.DestroyLines(); });
  result_.BuildLines(setup_, separator);
  result_.ShowModal();  // OK and Cancel alike end the command
}

}  // namespace talvira
