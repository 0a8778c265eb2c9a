#pragma once

#include <vector>

#include "ExperimentState.h"
#include "ModalDialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace talvira {

// "Изменения объекта во времени…": the plant's changes during a run as a
// table, one change per row (the iteration or range, KO, T1..T(2n) of the
// plant's order), rows added and removed by buttons. OK reads every row as
// the plant dialog reads its rows and checks the list as a schedule; a
// problem is shown, its cell made current, and the dialog stays open. What
// depends on the number of observations (a change after the run's last
// iteration) is checked when "РЕШЕНИЕ" has asked for it.
class PlantChangesDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit PlantChangesDialog(QWidget* parent = nullptr);

  // Shows the setup's changes and stores the rows in setup.PlantChanges when
  // confirmed; true then. Throws ProgramError when no plant is defined.
  bool Edit(ExperimentSetup& setup, char separator);

  QTableWidget* Table() const { return table_; }
  QLabel* Hint() const { return hint_; }
  QPushButton* AddButton() const { return addButton_; }
  QPushButton* RemoveButton() const { return removeButton_; }

 public Q_SLOTS:
  // Checks the rows before the dialog closes with OK.
  void accept() override;

 private:
  void addRow();
  void removeRow();
  void Fill(const ExperimentSetup& setup, char separator);
  std::vector<std::string> RowCells(int row) const;
  // Shows the problem and makes the cell current.
  void Refuse(int row, int column, const QString& message);

  QLabel* hint_;
  QTableWidget* table_;
  QPushButton* addButton_;
  QPushButton* removeButton_;
  // While Edit runs: the plant the rows are read for, the separator, and the
  // changes read by a confirmed OK.
  const ExperimentSetup* setup_ = nullptr;
  char separator_ = '.';
  std::vector<PlantChange> read_;
};

}  // namespace talvira
