/*
 * Builds the result dialog and puts focus on OK at every activation. BuildLines replaces previous
 * lines with one label per result line; DestroyLines deletes them, and both refit the scrolled
 * client.
 */
#include "TForm7.h"

#include <QLabel>
#include <QPushButton>

#include "PlantSetup.h"

namespace talvira {

TForm7::TForm7(QWidget* parent)
    : ModalDialog(QString(29, QChar(' ')) + QStringLiteral("Результат"), 344, 208, parent) {
  setObjectName(QStringLiteral("Form7"));
  EnableScrolling();
  BitBtn1 = AddOkButton(224, 48, 75, 25);
  connect(this, &ModalDialog::Activated, this, &TForm7::FormActivate);
}

void TForm7::FormActivate() {
  BitBtn1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm7::BuildLines(const ExperimentSetup& setup, char separator) {
  DestroyLines();
  for (int i = 1; i <= PlantSetup::ResultLineCount(setup); ++i) {
    auto* line =
        new QLabel(QString::fromStdString(PlantSetup::ResultLine(setup, i, separator)), Client());
    line->setObjectName(QStringLiteral("ResultLine%1").arg(i));
    // Line i sits at 25*i+10, so the first is at y 35 and the fourth at 110.
    line->move(21, 25 * i + 10);
    line->adjustSize();
    line->show();
    lines_.push_back(line);
  }
  FitClientToControls();
}

void TForm7::DestroyLines() {
  for (QLabel* line : lines_) {
    delete line;
  }
  lines_.clear();
  FitClientToControls();
}

}  // namespace talvira
