/*
 * Builds the result dialog's labels. BuildLines replaces any previous lines with one label per
 * PlantSetup result line, spaced 25 pixels apart from y 35, and refits the scrolled client;
 * DestroyLines deletes them and refits it again.
 */
#include "PlantCoefficientsDialog.h"

#include <QLabel>
#include <QPushButton>

#include "PlantSetup.h"

namespace talvira {

PlantCoefficientsDialog::PlantCoefficientsDialog(QWidget* parent)
    : ModalDialog(QString(29, QChar(' ')) + tr("Результат"), 344, 208, parent) {
  setObjectName(QStringLiteral("Form7"));
  // Scrolling lets lines below the dialog's 208-pixel height be reached.
  EnableScrolling();
  AddOkButton(224, 48, 75, 25);
  SetActivationFocus(OkButton());
}

void PlantCoefficientsDialog::BuildLines(const ExperimentSetup& setup, char separator) {
  DestroyLines();
  for (int i = 1; i <= PlantSetup::ResultLineCount(setup); ++i) {
    auto* line =
        new QLabel(QString::fromStdString(PlantSetup::ResultLine(setup, i, separator)), Client());
    line->setObjectName(QStringLiteral("ResultLine%1").arg(i));
    line->move(21, 25 * i + 10);
    line->adjustSize();
    line->show();
    lines_.push_back(line);
  }
  FitClientToControls();
}

void PlantCoefficientsDialog::DestroyLines() {
  for (QLabel* line : lines_) {
    delete line;
  }
  lines_.clear();
  FitClientToControls();
}

}  // namespace talvira
