/*
 * Edits a setup's plant changes as a table. Edit checks that a plant order is set, and Fill writes
 * one row per stored change through PlantChangeRows::Cells; the user then adds, types and removes
 * rows in the modal loop. On OK, accept commits any open editor, drops blank rows, reads every row
 * with PlantChangeRows::Read and checks the list with PlantSchedule::Check. A failure shows a
 * message, makes the offending cell current and keeps the dialog open. Only a clean pass moves the
 * list into read_, which Edit copies into setup.PlantChanges when the dialog was confirmed; setup_
 * and separator_ are set only while Edit runs.
 */
#include "PlantChangesDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "EngineText.h"
#include "ErrorBox.h"
#include "FloatError.h"
#include "PlantChangeRows.h"
#include "PlantChangeText.h"
#include "PlantSchedule.h"

namespace talvira {

PlantChangesDialog::PlantChangesDialog(QWidget* parent)
    : ModalDialog(tr("Изменения объекта во времени"), 640, 400, parent),
      hint_(new QLabel(this)),
      table_(new QTableWidget(this)),
      addButton_(new QPushButton(tr("Добавить строку"), this)),
      removeButton_(new QPushButton(tr("Удалить строку"), this)) {
  setObjectName(QStringLiteral("PlantChangesDialog"));
  hint_->setObjectName(QStringLiteral("PlantChangesHint"));
  hint_->setGeometry(16, 6, 600, 48);
  hint_->setWordWrap(true);
  hint_->setText(
      tr("Итерация k: скачок, новые значения действуют с итерации k. Диапазон k1–k2: дрейф, "
         "значения меняются линейно от действующих на k1 до заданных на k2. Пустая ячейка KO "
         "или пустые T: не меняются."));
  table_->setObjectName(QStringLiteral("PlantChangesTable"));
  table_->setGeometry(16, 56, 600, 264);
  table_->setAccessibleName(tr("Изменения объекта"));
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Any key press starts editing, so typing into the current cell replaces it without a double
  // click first.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  // Every column stretches to share the width; Fill then pins the iteration column to a fixed 110
  // pixels.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  addButton_->setObjectName(QStringLiteral("AddChangeRow"));
  addButton_->setGeometry(16, 332, 150, 27);
  // Auto-default off keeps these buttons from becoming the dialog's default while they have focus,
  // so Enter does not add or remove rows.
  addButton_->setAutoDefault(false);
  removeButton_->setObjectName(QStringLiteral("RemoveChangeRow"));
  removeButton_->setGeometry(176, 332, 150, 27);
  removeButton_->setAutoDefault(false);
  connect(addButton_, &QPushButton::clicked, this, &PlantChangesDialog::addRow);
  connect(removeButton_, &QPushButton::clicked, this, &PlantChangesDialog::removeRow);
  AddOkButton(448, 332, 75, 27);
  AddCancelButton(536, 332, 80, 27);
  setTabOrder(table_, addButton_);
  setTabOrder(addButton_, removeButton_);
  setTabOrder(removeButton_, OkButton());
  setTabOrder(OkButton(), CancelButton());
  SetActivationFocus(table_);
}

bool PlantChangesDialog::Edit(ExperimentSetup& setup, char separator) {
  // The check comes before any state is set, so a missing plant leaves the dialog and the setup
  // untouched.
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    throw ProgramError(tr("Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем "
                          "его изменения во времени")
                           .toStdString());
  }
  // accept reads rows against this setup and separator, so both must be in place before ShowModal;
  // clearing setup_ afterwards makes any later accept a no-op.
  setup_ = &setup;
  separator_ = separator;
  Fill(setup, separator);
  const bool confirmed = ShowModal();
  setup_ = nullptr;
  // Cancel leaves setup.PlantChanges as it was; read_ is filled only by an accept that passed
  // every check.
  if (confirmed) {
    setup.PlantChanges = read_;
  }
  return confirmed;
}

void PlantChangesDialog::Fill(const ExperimentSetup& setup, char separator) {
  // For plant order 2 this is 2 + 4 = 6 columns: Итерация, KO, T1..T4.
  const int columns = PlantChangeRows::ColumnCount(setup);
  // clear drops the previous showing's items and captions, since a new order changes the column
  // count.
  table_->clear();
  table_->setColumnCount(columns);
  QStringList captions{tr("Итерация")};
  for (int column = 1; column < columns; ++column) {
    captions << QString::fromStdString(PlantChangeRows::ValueCaption(column));
  }
  table_->setHorizontalHeaderLabels(captions);
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  table_->setColumnWidth(0, 110);
  table_->setRowCount(0);
  for (const PlantChange& change : setup.PlantChanges) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    const std::vector<std::string> cells = PlantChangeRows::Cells(setup, change, separator);
    for (int column = 0; column < columns; ++column) {
      table_->setItem(row, column,
                      new QTableWidgetItem(QString::fromStdString(cells[std::size_t(column)])));
    }
  }
  // A row to type into straight away; left empty, it is no change.
  if (table_->rowCount() == 0) {
    table_->insertRow(0);
  }
  table_->setCurrentCell(0, 0);
}

void PlantChangesDialog::addRow() {
  const int row = table_->rowCount();
  table_->insertRow(row);
  table_->setCurrentCell(row, 0);
  table_->setFocus();
}

void PlantChangesDialog::removeRow() {
  // currentRow is -1 when no cell is current, and then nothing is removed.
  const int row = table_->currentRow();
  if (row >= 0) {
    table_->removeRow(row);
  }
  table_->setFocus();
}

std::vector<std::string> PlantChangesDialog::RowCells(int row) const {
  std::vector<std::string> cells;
  for (int column = 0; column < table_->columnCount(); ++column) {
    const QTableWidgetItem* item = table_->item(row, column);
    // A cell never typed into has no item; it reads as empty, like a cleared one.
    cells.push_back(item != nullptr ? item->text().toStdString() : std::string());
  }
  return cells;
}

void PlantChangesDialog::Refuse(int row, int column, const QString& message) {
  // The message comes first; then the cell is selected and focused so the user lands on what to
  // correct.
  ErrorBox::Show(this, message);
  table_->setCurrentCell(row, column);
  table_->setFocus();
}

void PlantChangesDialog::accept() {
  // Outside Edit there is no setup to read against, so OK does nothing.
  if (setup_ == nullptr) {
    return;
  }
  // A cell still being edited counts with what has been typed into it.
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && table_->viewport()->isAncestorOf(focus)) {
    // commitData is a protected slot of the view, hence the call by name; an open editor is a
    // child of the viewport, which tells it apart from other focused widgets.
    QMetaObject::invokeMethod(table_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, focus));
  }
  // Rows left empty are no change: removed first, so that rows and changes
  // have the same numbers.
  for (int row = table_->rowCount() - 1; row >= 0; --row) {
    if (PlantChangeRows::IsBlank(RowCells(row))) {
      table_->removeRow(row);
    }
  }
  std::vector<PlantChange> changes;
  for (int row = 0; row < table_->rowCount(); ++row) {
    try {
      // The first row that fails ends the reading, and the changes read so far are dropped with
      // the local vector.
      changes.push_back(PlantChangeRows::Read(*setup_, RowCells(row), separator_));
    } catch (const PlantChangeRows::CellError& error) {
      const QString caption =
          error.column() == 0
              ? tr("Итерация")
              : QString::fromStdString(PlantChangeRows::ValueCaption(error.column()));
      const QString what = QString::fromUtf8(error.what());
      Refuse(
          row, error.column(),
          what == QLatin1String(PlantChangeRows::kPartialTimeConstants)
              ? tr("Строка %1: постоянные времени задаются все или ни одной, а ячейка «%2» "
                   "пуста")
                    .arg(row + 1)
                    .arg(caption)
              : tr("Строка %1, «%2»: %3").arg(row + 1).arg(caption, EngineText::Translate(what)));
      return;
    }
  }
  // N is asked for by "РЕШЕНИЕ", which checks the changes against it.
  if (const std::optional<PlantChangeProblem> problem =
          PlantSchedule::Check(*setup_, changes, std::nullopt)) {
    Refuse(problem->change, PlantChangeText::Column(*problem),
           tr("Строка %1: %2")
               .arg(problem->change + 1)
               .arg(PlantChangeText::Reason(*problem, changes, std::nullopt)));
    return;
  }
  read_ = std::move(changes);
  ModalDialog::accept();
}

}  // namespace talvira
