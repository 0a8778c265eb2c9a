/*
 * Builds the initial-values dialog. Its rows of label, value field and hold box are made from the
 * setup before each showing, read back into the setup on OK and removed afterwards. BuildRows
 * first destroys any old rows, so it can be called again. ReadRows relies on the three row vectors
 * having equal length and row order. Each label is narrowed where needed so that it ends before
 * the field column.
 */
#include "InitialValuesDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CoefficientNames.h"
#include "EngineText.h"
#include "ModelSetup.h"

namespace talvira {

namespace {

constexpr int kLabelLeft = 5;
constexpr int kFieldLeft = 90;

// A label at its designed place ends at least one free pixel before its
// field: a caption too long for that ("ВведитеTETA10:" in some fonts) is set
// a little narrower, never cut.
void FitBeforeField(QLabel* label) {
  label->adjustSize();
  const int room = kFieldLeft - 1 - kLabelLeft;
  QFont font = label->font();
  for (int spacing = 99; label->width() > room && spacing >= 80; --spacing) {
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    label->setFont(font);
    label->adjustSize();
  }
  for (int stretch = 99; label->width() > room && stretch >= 70; --stretch) {
    font.setStretch(stretch);
    label->setFont(font);
    label->adjustSize();
  }
}

}  // namespace

InitialValuesDialog::InitialValuesDialog(QWidget* parent)
    : ModalDialog(QString(16, QChar(' ')) + tr("Задайте начальные значения параметров"), 472, 380,
                  parent) {
  setObjectName(QStringLiteral("Form9"));
  EnableScrolling();
  AddOkButton(368, 40, 75, 57);
  AddCancelButton(368, 120, 75, 57);
  setTabOrder(OkButton(), CancelButton());
  SetActivationFocus(OkButton());
}

void InitialValuesDialog::BuildRows(const ExperimentSetup& setup, char separator) {
  // Rows left from an earlier call are removed first, so a rebuild never stacks two sets of
  // widgets.
  DestroyRows();
  // The tab chain continues after Cancel: OK, Cancel, then each row's field followed by its box.
  QWidget* previous = CancelButton();
  // RowTop places row 1 at y = 35 and row 2 at y = 60, one row every 25 pixels.
  for (int row = 1; row <= ModelSetup::InitialRowCount(setup); ++row) {
    auto* label = new QLabel(EngineText::Translate(ModelSetup::InitialRowCaption(row)), Client());
    label->setObjectName(QStringLiteral("TetaLabel%1").arg(row));
    label->move(kLabelLeft, RowTop(row));
    FitBeforeField(label);
    auto* edit = new QLineEdit(
        QString::fromStdString(ModelSetup::InitialRowText(setup, row, separator)), Client());
    edit->setObjectName(QString::fromStdString(ModelSetup::InitialRowName(row)));
    edit->setGeometry(kFieldLeft, RowTop(row), 121, 21);
    label->setBuddy(edit);
    const QString coefficient = CoefficientNames::Describe(
        QStringLiteral("TETA%1").arg(row), setup.ModelRightOrder, setup.ModelLeftOrder, row);
    label->setToolTip(coefficient);
    edit->setToolTip(coefficient);
    auto* check = new QCheckBox(tr("фиксируемый"), Client());
    check->setObjectName(QStringLiteral("FixedCheck%1").arg(row));
    check->setGeometry(215, RowTop(row), 97, 17);
    labels_.push_back(label);
    edits_.push_back(edit);
    checks_.push_back(check);
  }
  // The ticks are set once every row exists.
  for (size_t i = 0; i < checks_.size(); ++i) {
    checks_[i]->setChecked(ModelSetup::InitialRowTicked(setup, static_cast<int>(i) + 1));
  }
  for (size_t i = 0; i < edits_.size(); ++i) {
    labels_[i]->show();
    edits_[i]->show();
    checks_[i]->show();
    // Each field follows the previous row's box, so Tab walks the rows top to bottom.
    setTabOrder(previous, edits_[i]);
    setTabOrder(edits_[i], checks_[i]);
    previous = checks_[i];
  }
  FitClientToControls();
}

void InitialValuesDialog::ReadRows(ExperimentSetup& setup, char separator) const {
  std::vector<bool> ticked;
  // Rows are numbered from 1, so index i is stored as row i + 1.
  for (size_t i = 0; i < edits_.size(); ++i) {
    ticked.push_back(checks_[i]->isChecked());
    ModelSetup::StoreInitialRow(setup, static_cast<int>(i) + 1, edits_[i]->text().toStdString(),
                                ticked.back(), separator);
  }
  ModelSetup::CommitFixedChecks(setup, ticked);
}

// Deleting a child widget takes it out of its parent. The vectors are then cleared, so a second
// call deletes nothing twice, and a call with no rows does nothing to the widgets.
void InitialValuesDialog::DestroyRows() {
  for (QLabel* label : labels_) {
    delete label;
  }
  for (QLineEdit* edit : edits_) {
    delete edit;
  }
  for (QCheckBox* check : checks_) {
    delete check;
  }
  labels_.clear();
  edits_.clear();
  checks_.clear();
  FitClientToControls();
}

}  // namespace talvira
