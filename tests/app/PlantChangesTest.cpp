// "Изменения объекта во времени…": the table of the plant's changes typed
// with real keys, its refusals, the status line, and the experiment file.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include "PlantChangesDialog.h"
#include "PlantDiscretisation.h"
#include "ProgramTest.h"

namespace talvira {
namespace {

using Rows = std::vector<std::vector<const char*>>;

// The plant-changes table is filled by clicking cells and sending real key events, so each cell
// goes through its editor as it would for a user. DefinePlant sets up and discretises a
// first-order plant, which the dialog needs before it opens at all; TypeRows adds rows with the
// dialog's Add button and hands each non-empty text to TypeCell, and Cells reads every cell back
// as text. The parameterised refusal cases check the message, the current cell and that nothing is
// stored, while the other cases check the stored changes, the status line, the modified mark and
// the saved experiment file.
class PlantChangesTest : public ProgramTest {
 protected:
  // KO / (2 s + 1) with T2 = 1 and dT = 1, so that T1 = -0.5 makes 2 T1 + dT
  // exactly zero.
  void DefinePlant() {
    ExperimentSetup& s = setup();
    s.PlantOrder = 1;
    s.PlantFieldCount = 4;
    s.PlantGain = Real6::FromLongDouble(1);
    s.PlantTimeConstants[1] = Real6::FromLongDouble(2);
    s.PlantTimeConstants[2] = Real6::FromLongDouble(1);
    s.SamplingStep = 1;
    // Discretise runs after every plant field is set, since it works from the values already in s.
    PlantDiscretisation::Discretise(s);
    s.ThetaPlantOrder = 1;
  }

  QAction* Item() { return MenuItem(program->Main(), "PlantChanges"); }

  // Clicks a cell and types into it as a user does: the first key opens the
  // cell's editor, Enter closes it.
  static void TypeCell(QTableWidget* table, int row, int column, const QString& text) {
    // The click goes to the cell's centre in viewport coordinates, which visualRect returns.
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QWidget* dialog = table->window();
    for (const QChar c : text) {
      if (c.unicode() < 128) {
        // Each ASCII character is typed to whichever widget the driver picks as the key target in
        // the dialog, at first the table and then the opened editor.
        QTest::keyClicks(ModalDriver::KeyTarget(dialog), QString(c));
      } else {
        // A character with no key of its own (the en dash), as an input
        // method delivers it: a key event that carries only its text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ModalDriver::KeyTarget(dialog), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ModalDriver::KeyTarget(dialog), &release);
      }
    }
    // Return commits the editor; the wait until the table is the key target again makes sure the
    // editor closed before the next cell is clicked.
    QTest::keyClick(ModalDriver::KeyTarget(dialog), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([=] { return ModalDriver::KeyTarget(dialog) == table; }, 2000));
  }

  // Types the rows, adding rows by the button as needed; empty texts are left.
  static void TypeRows(PlantChangesDialog* dialog, const Rows& rows) {
    QTableWidget* table = dialog->Table();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // An empty inner row in rows still makes the table grow by one row, with nothing typed into
      // it.
      while (table->rowCount() <= static_cast<int>(r)) {
        QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
      }
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        // An empty text is skipped, so that cell keeps no typed text.
        if (*rows[r][c] != '\0') {
          TypeCell(table, static_cast<int>(r), static_cast<int>(c), QString::fromUtf8(rows[r][c]));
        }
      }
    }
  }

  static std::vector<QStringList> Cells(QTableWidget* table) {
    std::vector<QStringList> cells;
    for (int r = 0; r < table->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(r, c);
        // A cell without an item reads as an empty string.
        row << (item != nullptr ? item->text() : QString());
      }
      cells.push_back(row);
    }
    return cells;
  }
};

struct RefusalCase {
  const char* name;
  Rows rows;
  const char* message;
  // Columns are 0 for the iteration, 1 for KO, 2 for T1 and 3 for T2.
  int row;  // the cell made current
  int column;
};

// Printing only the case's name keeps the gtest output short.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class PlantChangesRefusalTest : public PlantChangesTest,
                                public ::testing::WithParamInterface<RefusalCase> {};

// OK shows the problem, makes its cell current and keeps the dialog open;
// Escape then leaves the experiment without changes.
TEST_P(PlantChangesRefusalTest, ProblemIsShownAndTheDialogStays) {
  const RefusalCase& c = GetParam();
  DefinePlant();
  QString message;
  bool stayed = false;
  QPoint current;
  // The answer types the rows, presses Enter, records whether the dialog stayed and which cell is
  // current, then escapes; the error box opened by Enter is read by the second answer.
  const QStringList seen = Choose(
      Item(), {[&](QWidget* modal) {
                 auto* dialog = qobject_cast<PlantChangesDialog*>(modal);
                 ASSERT_NE(dialog, nullptr);
                 TypeRows(dialog, c.rows);
                 ModalDriver::PressEnter(modal);
                 stayed = dialog->isVisible();
                 // Stored as (column, row) to match QPoint(c.column, c.row) below.
                 current = QPoint(dialog->Table()->currentColumn(), dialog->Table()->currentRow());
                 ModalDriver::PressEscape(modal);
               },
               ReadError(&message)});
  // Two modals: the changes dialog and one error box.
  EXPECT_EQ(seen.size(), 2);
  EXPECT_EQ(message, QString::fromUtf8(c.message));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(current, QPoint(c.column, c.row));
  // Escape after the refusal leaves no change stored.
  EXPECT_TRUE(setup().PlantChanges.empty());
}

// The last argument names each instance after its case; for example "EmptyDrift" types "50–50"
// with an en dash, which goes through TypeCell's text-only key events, and is refused with the
// iteration cell current.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantChangesRefusalTest,
    ::testing::Values(
        RefusalCase{"GainNoNumber",
                    {{"10", "x"}},
                    "Строка 1, «KO»: 'x' is not a valid floating point value.",
                    0,
                    1},
        RefusalCase{"GainBeyondTheSixByteReal",
                    {{"10", "1e39"}},
                    "Строка 1, «KO»: Floating point overflow.",
                    0,
                    1},
        RefusalCase{"IterationNoInteger",
                    {{"1o", "2"}},
                    "Строка 1, «Итерация»: '1o' is not a valid integer value.",
                    0,
                    0},
        RefusalCase{"SomeTimeConstantsOnly",
                    {{"10", "", "0.5", ""}},
                    "Строка 1: постоянные времени задаются все или ни одной, а ячейка «T2» пуста.",
                    0,
                    3},
        RefusalCase{
            "NothingChanged", {{"10"}}, "Строка 1: не заданы ни KO, ни постоянные времени.", 0, 0},
        RefusalCase{"Overlapping",
                    {{"10-50", "2"}, {"30", "3"}},
                    "Строка 2: изменение начинается на итерации 30, а предыдущее заканчивается на "
                    "итерации 50: изменения идут по порядку и не накладываются.",
                    1,
                    0},
        RefusalCase{"OutOfOrder",
                    {{"40", "2"}, {"20", "3"}},
                    "Строка 2: изменение начинается на итерации 20, а предыдущее заканчивается на "
                    "итерации 40: изменения идут по порядку и не накладываются.",
                    1,
                    0},
        RefusalCase{"EmptyDrift",
                    {{"50\u201350", "2"}},
                    "Строка 1: в диапазоне 50–50 последняя итерация должна быть больше первой.",
                    0,
                    0},
        RefusalCase{"Negative", {{"-5", "2"}}, "Строка 1: итерация -5 меньше 0.", 0, 0},
        RefusalCase{"DialogWouldRefuse",
                    {{"10", "", "-0.5", "0"}},
                    "Строка 1: с этими значениями объект не дискретизируется, как и в диалоге "
                    "объекта: Floating point division by zero.",
                    0,
                    2},
        RefusalCase{"DriftThroughZero",
                    {{"10-20", "", "-2", "0"}},
                    "Строка 1: по пути дрейфа 2·T1 + dT проходит через 0, и объект не "
                    "дискретизируется.",
                    0,
                    2}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A jump has from equal to to; time constants go to indexes 1 and 2, matching the plant's own
// numbering.
PlantChange Expected(bool drift, int from, int to, std::optional<double> gain,
                     std::optional<std::pair<double, double>> timeConstants) {
  PlantChange change;
  change.drift = drift;
  change.from = from;
  change.to = to;
  if (gain) {
    change.hasGain = true;
    change.gain = Real6::FromLongDouble(*gain);
  }
  if (timeConstants) {
    change.hasTimeConstants = true;
    change.timeConstants[1] = Real6::FromLongDouble(timeConstants->first);
    change.timeConstants[2] = Real6::FromLongDouble(timeConstants->second);
  }
  return change;
}

// The first showing has one row, which TypeRows fills before adding two more.
TEST_F(PlantChangesTest, RowsTypedAreStoredShownAgainAndCounted) {
  DefinePlant();
  const QStringList seen =
      Choose(Item(), {[&](QWidget* modal) {
               auto* dialog = qobject_cast<PlantChangesDialog*>(modal);
               ASSERT_NE(dialog, nullptr);
               EXPECT_EQ(dialog->Table()->rowCount(), 1);
               // A jump, a row left empty, a drift.
               TypeRows(dialog, {{"100", "2.5"}, {}, {" 200 - 300 ", "", "0.5", "0"}});
               EXPECT_EQ(dialog->Table()->rowCount(), 3);
               ModalDriver::PressEnter(modal);
             }});
  EXPECT_EQ(seen, QStringList({QStringLiteral("Изменения объекта во времени")}));
  const std::vector<PlantChange> typed = {Expected(false, 100, 100, 2.5, std::nullopt),
                                          Expected(true, 200, 300, std::nullopt, {{0.5, 0}})};
  EXPECT_EQ(setup().PlantChanges, typed);
  // The status line must carry the count of stored changes between separators.
  EXPECT_NE(
      program->Main().StatusLine()->text().indexOf(QStringLiteral(" | изменений объекта: 2 | ")),
      -1)
      << program->Main().StatusLine()->text().toStdString();

  // Shown again as stored, in the plant dialog's number format; a row removed.
  std::vector<QStringList> shown;
  Choose(Item(), {[&](QWidget* modal) {
           auto* dialog = qobject_cast<PlantChangesDialog*>(modal);
           shown = Cells(dialog->Table());
           QStringList headers;
           for (int c = 0; c < dialog->Table()->columnCount(); ++c) {
             headers << dialog->Table()->horizontalHeaderItem(c)->text();
           }
           EXPECT_EQ(headers, QStringList({QStringLiteral("Итерация"), QStringLiteral("KO"),
                                           QStringLiteral("T1"), QStringLiteral("T2")}));
           // "150" goes into the first row, which is then current, and Remove takes that row out,
           // so only the drift is stored.
           TypeCell(dialog->Table(), 0, 0, QStringLiteral("150"));
           QTest::mouseClick(dialog->RemoveButton(), Qt::LeftButton);
           ModalDriver::PressEnter(modal);
         }});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            QStringList({QStringLiteral("100"), QStringLiteral("2.5"), QString(), QString()}));
  // A drift is shown with an en dash and no spaces, whatever was typed.
  EXPECT_EQ(shown[1], QStringList({QStringLiteral("200–300"), QString(), QStringLiteral("0.5"),
                                   QStringLiteral("0")}));
  EXPECT_EQ(setup().PlantChanges, std::vector<PlantChange>({typed[1]}));
  EXPECT_NE(program->Main().StatusLine()->text().indexOf(QStringLiteral("изменений объекта: 1")),
            -1);

  // Cancel keeps what was there, typed rows or not.
  Choose(Item(), {Cancel()});
  EXPECT_EQ(setup().PlantChanges, std::vector<PlantChange>({typed[1]}));

  // All rows removed: no changes, and the status line reads as before.
  Choose(Item(), {[&](QWidget* modal) {
           QTest::mouseClick(qobject_cast<PlantChangesDialog*>(modal)->RemoveButton(),
                             Qt::LeftButton);
           ModalDriver::PressEnter(modal);
         }});
  EXPECT_TRUE(setup().PlantChanges.empty());
  // With no changes, the status line has no changes segment at all.
  EXPECT_EQ(program->Main().StatusLine()->text().indexOf(QStringLiteral("изменений")), -1);
}

// Without DefinePlant the table does not open; only the error box appears.
TEST_F(PlantChangesTest, WithoutAPlantTheTableIsNotShown) {
  QString message;
  EXPECT_EQ(Choose(Item(), {ReadError(&message)}), QStringList({kErrorTitle}));
  EXPECT_EQ(message, QStringLiteral("Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», "
                                    "затем его изменения во времени."));
}

// A changed schedule marks the experiment changed; a saved file keeps it and
// opening the file brings it back.
TEST_F(PlantChangesTest, ExperimentFileKeepsTheChanges) {
  DefinePlant();
  setup().ModelRightOrder = 2;
  setup().ModelLeftOrder = 1;
  setup().ModelParamCount = 3;
  setup().ObservationCount = 400;
  setup().Alpha = 100;
  const QString path = QDir(workDir.path()).filePath(QStringLiteral("changes.json"));
  // Saving first gives an unmodified starting point.
  ASSERT_TRUE(program->Document().SaveTo(path));
  EXPECT_FALSE(program->Document().IsModified());

  Choose(Item(), {[&](QWidget* modal) {
           TypeRows(qobject_cast<PlantChangesDialog*>(modal),
                    {{"100", "3"}, {"200-300", "", "0.25", "0"}});
           ModalDriver::PressEnter(modal);
         }});
  ASSERT_EQ(setup().PlantChanges.size(), 2u);
  const std::vector<PlantChange> typed = setup().PlantChanges;
  EXPECT_TRUE(program->Document().IsModified());
  // The file part of the status line marks the unsaved change.
  EXPECT_TRUE(program->Main().StatusFile()->text().endsWith(QStringLiteral("(изменен)")));
  ASSERT_TRUE(program->Document().SaveTo(path));
  EXPECT_FALSE(program->Document().IsModified());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The saved JSON holds the changes under the "plant_changes" key.
  EXPECT_TRUE(file.readAll().contains("\"plant_changes\""));

  // Clearing the stored list directly is also expected to mark the experiment modified.
  setup().PlantChanges.clear();
  EXPECT_TRUE(program->Document().IsModified());
  // Opening the file brings back the typed changes and clears the modified mark.
  ASSERT_TRUE(program->Document().Open(path));
  EXPECT_EQ(setup().PlantChanges, typed);
  EXPECT_FALSE(program->Document().IsModified());
}

}  // namespace
}  // namespace talvira
