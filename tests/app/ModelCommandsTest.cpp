// The model-structure and initial-value commands through their menu items.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ProgramTest.h"

namespace talvira {
namespace {

// Each case reaches the difference-equation, impulse-response, plant-order and initial-value
// dialogs through their menu items and checks what the stored setup holds afterwards. Orders and
// Samples build answers that fill the named fields and confirm, Values builds an answer that
// records every row the initial-value dialog shows before typing and ticking, and GivenStructure
// writes a structure straight into setup so a case can start without a dialog. The title constants
// below are compared with the titles the driver saw, so their padding spaces must match exactly.
const QString kOrdersTitle =
    QStringLiteral("Формирование разностного уравнения для настраиваемой модели");
const QString kSamplesTitle =
    QString(4, QChar(' ')) + QStringLiteral("Введите число отсчетов ИПФ ");
const QString kValuesTitle =
    QString(16, QChar(' ')) + QStringLiteral("Задайте начальные значения параметров");

// What the initial values dialog showed: one entry per row.
struct Row {
  // The caption comes from the row's TetaLabel, the text from its edit and ticked from its check
  // box.
  QString caption;
  QString text;
  bool ticked;
  bool operator==(const Row&) const = default;
};

// gtest calls this to print a Row when a comparison of rows fails.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.caption.toStdString() << " " << row.text.toStdString()
       << (row.ticked ? " ticked" : " clear");
}

class ModelCommandsTest : public ProgramTest {
 protected:
  static ModalDriver::Action Orders(const QString& left, const QString& right) {
    return Confirm({{QStringLiteral("Edit1"), left}, {QStringLiteral("Edit2"), right}});
  }
  static ModalDriver::Action Samples(const QString& count) {
    return Confirm({{QStringLiteral("Edit1"), count}});
  }

  // Keeps the rows shown, types the given values and ticks (when given),
  // then confirms or cancels.
  ModalDriver::Action Values(std::vector<Row>* shown, const QStringList& typed,
                             const QList<bool>& ticks, bool confirm = true) {
    // shown is captured as a pointer, so the caller's vector fills in only when the dialog
    // actually appears and this answer runs.
    return [this, shown, typed, ticks, confirm](QWidget* m) {
      const InitialValuesDialog& form = program->InitialValues();
      // Rows are read from the dialog's own lists of edits and checks; labels are found by the
      // 1-based names TetaLabel1, TetaLabel2, ..., and a missing label gives an empty caption.
      for (size_t i = 0; i < form.RowEdits().size(); ++i) {
        auto* label = m->findChild<QLabel*>(QStringLiteral("TetaLabel%1").arg(i + 1));
        shown->push_back({label != nullptr ? label->text() : QString(), form.RowEdits()[i]->text(),
                          form.RowChecks()[i]->isChecked()});
      }
      for (int i = 0; i < typed.size(); ++i) {
        // Fields are named TETA1, TETA2, ...; fewer typed values than rows leave the later rows as
        // shown.
        ModalDriver::TypeInto(m, QStringLiteral("TETA%1").arg(i + 1), typed[i]);
      }
      for (int i = 0; i < ticks.size(); ++i) {
        QCheckBox* box = form.RowChecks()[i];
        // A box is clicked only when its state differs, so ticks gives the wanted final state, not
        // a list of clicks.
        if (box->isChecked() != ticks[i]) QTest::mouseClick(box, Qt::LeftButton);
      }
      confirm ? ModalDriver::PressEnter(m) : ModalDriver::PressEscape(m);
    };
  }

  // The count is the sum of the two orders, as the orders dialog stores it: 2 and 3 give 5.
  void GivenStructure(int left, int right) {
    setup().ModelLeftOrder = left;
    setup().ModelRightOrder = right;
    setup().ModelParamCount = left + right;
  }
};

// All twenty FixedChecks are set first; orders 2 and 3 must clear the first five (the new
// parameters) and leave 6 to 20 set.
TEST_F(ModelCommandsTest, DifferenceOrdersAreStoredAndClearTheTicks) {
  for (int i = 1; i <= 20; ++i) setup().FixedChecks[i] = 1;
  EXPECT_EQ(
      Choose(MenuItem(program->Main(), "N21"), {Orders(QStringLiteral("2"), QStringLiteral("3"))}),
      QStringList({kOrdersTitle}));
  EXPECT_EQ(setup().ModelLeftOrder, 2);
  EXPECT_EQ(setup().ModelRightOrder, 3);
  EXPECT_EQ(setup().ModelParamCount, 5);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(setup().FixedChecks[i], i <= 5 ? 0 : 1) << i;
  }
  // Cancel leaves the orders; the dialog keeps what was typed.
  QString left;
  QString right;
  // The reopened dialog's fields are read before typing, then "4" is typed and the dialog escaped.
  Choose(MenuItem(program->Main(), "N21"), {[&](QWidget* m) {
           left = program->ModelOrders().LeftOrderField()->text();
           right = program->ModelOrders().RightOrderField()->text();
           ModalDriver::TypeInto(m, QStringLiteral("Edit1"), QStringLiteral("4"));
           ModalDriver::PressEscape(m);
         }});
  EXPECT_EQ(left, QStringLiteral("2"));
  EXPECT_EQ(right, QStringLiteral("3"));
  EXPECT_EQ(setup().ModelLeftOrder, 2);
  EXPECT_EQ(setup().ModelParamCount, 5);
}

// Whatever brings a dialog back, what the user types replaces the field's
// old text instead of joining it.
TEST_F(ModelCommandsTest, TypingReplacesTheTextOfAReturningDialog) {
  // Each case restarts the program and then runs its commands, each with a fresh driver holding
  // that command's answers.
  struct Command {
    const char* item;
    std::vector<ModalDriver::Action> answers;
  };
  struct Case {
    const char* what;
    std::vector<Command> commands;
    int plantOrder, left, right;
  };
  const ModalDriver::Action escape = Cancel();
  QString error;
  // For example, orders 1 and 2 confirmed, then "3" typed at the focus of the reopened dialog,
  // must give left order 3 and not 13, while the right order keeps 2.
  const Case cases[] = {
      {"orders reopened by the menu",
       {{"N21", {Orders(QStringLiteral("1"), QStringLiteral("2"))}},
        {"N21", {TypeAtFocus(QStringLiteral("3"))}}},
       0,
       3,
       2},
      {"impulse samples reopened by the menu",
       {{"N22", {TypeAtFocus(QStringLiteral("4"))}}, {"N22", {TypeAtFocus(QStringLiteral("6"))}}},
       0,
       0,
       6},
      {"plant order after a Cancel in the parameter dialog",
       {{"N1",
         {TypeAtFocus(QStringLiteral("2")), escape, TypeAtFocus(QStringLiteral("1")), escape,
          escape}}},
       1,
       0,
       0},
      {"plant order reopened after an error",
       {{"N1", {TypeAtFocus(QStringLiteral("x")), ReadError(&error)}},
        {"N1", {TypeAtFocus(QStringLiteral("3")), escape, escape}}},
       3,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restart gives each case default setup values, so the expected orders do not depend on the
    // cases before it.
    Restart();
    for (const Command& command : c.commands) {
      ModalDriver driver;
      for (const ModalDriver::Action& answer : command.answers) driver.Expect(answer);
      driver.Start();
      MenuItem(program->Main(), command.item)->trigger();
      // Done means every queued answer was used; on failure the seen titles are printed joined by
      // '|'.
      EXPECT_TRUE(driver.Done()) << driver.Seen().join(QLatin1Char('|')).toStdString();
      // The seen list must not carry the driver's "(unexpected)" marker.
      EXPECT_FALSE(driver.Seen().join(QString()).contains(QStringLiteral("(unexpected)")));
    }
    EXPECT_EQ(setup().PlantOrder, c.plantOrder);
    EXPECT_EQ(setup().ModelLeftOrder, c.left);
    EXPECT_EQ(setup().ModelRightOrder, c.right);
  }
}

// Every refused input must show an error box as the second modal and leave the 1 and 1 structure,
// its count of 2 and the first tick untouched.
TEST_F(ModelCommandsTest, OrdersBeyondTheCapacityAreRefusedWithTheLimit) {
  struct Case {
    QAction* item;
    ModalDriver::Action answer;
    const char* message;
  };
  MainWindow& form = program->Main();
  const Case cases[] = {
      {MenuItem(form, "N21"), Orders(QStringLiteral("-1"), QStringLiteral("3")),
       "Порядок левой и правой части не может быть меньше 0."},
      {MenuItem(form, "N21"), Orders(QStringLiteral("2"), QStringLiteral("-3")),
       "Порядок левой и правой части не может быть меньше 0."},
      {MenuItem(form, "N21"), Orders(QStringLiteral("10"), QStringLiteral("11")),
       "Сумма порядков левой и правой части не может быть больше 20."},
      {MenuItem(form, "N21"), Orders(QStringLiteral("2.5"), QStringLiteral("1")),
       "'2.5' is not a valid integer value."},
      {MenuItem(form, "N21"), Orders(QStringLiteral("2"), QString()),
       "'' is not a valid integer value."},
      {MenuItem(form, "N22"), Samples(QStringLiteral("-1")),
       "Число отсчетов ИПФ не может быть меньше 0."},
      {MenuItem(form, "N22"), Samples(QStringLiteral("21")),
       "Число отсчетов ИПФ не может быть больше 20."},
      {MenuItem(form, "N22"), Samples(QStringLiteral("x")), "'x' is not a valid integer value."},
  };
  GivenStructure(1, 1);
  setup().FixedChecks[1] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    QString error;
    const QStringList seen = Choose(c.item, {c.answer, ReadError(&error)});
    // value(1) gives an empty string when fewer than two dialogs appeared, so that case fails
    // instead of reading past the list.
    EXPECT_EQ(seen.value(1), kErrorTitle);
    EXPECT_EQ(error, QString::fromUtf8(c.message));
    EXPECT_EQ(setup().ModelLeftOrder, 1);
    EXPECT_EQ(setup().ModelRightOrder, 1);
    EXPECT_EQ(setup().ModelParamCount, 2);
    EXPECT_EQ(setup().FixedChecks[1], 1);
  }
  // Twenty in all is still taken.
  EXPECT_EQ(Choose(MenuItem(form, "N21"), {Orders(QStringLiteral("5"), QStringLiteral("15"))}),
            QStringList({kOrdersTitle}));
  EXPECT_EQ(setup().ModelParamCount, 20);
}

// Eight samples give left order 0, right order 8 and eight parameters, with the tick set on
// parameter 3 kept.
TEST_F(ModelCommandsTest, ImpulseResponseKeepsTheTicks) {
  setup().FixedChecks[3] = 1;
  EXPECT_EQ(Choose(MenuItem(program->Main(), "N22"), {Samples(QStringLiteral("8"))}),
            QStringList({kSamplesTitle}));
  EXPECT_EQ(setup().ModelLeftOrder, 0);
  EXPECT_EQ(setup().ModelRightOrder, 8);
  EXPECT_EQ(setup().ModelParamCount, 8);
  std::vector<Row> shown;
  // With confirm false this answer only records the rows and escapes.
  Choose(MenuItem(program->Main(), "N20"), {Values(&shown, {}, {}, false)});
  ASSERT_EQ(shown.size(), 8u);
  // Parameter 3 is row index 2.
  EXPECT_TRUE(shown[2].ticked);
  EXPECT_FALSE(shown[1].ticked);
  // Cancel in the samples dialog changes nothing.
  Choose(MenuItem(program->Main(), "N22"),
         {Cancel({{QStringLiteral("Edit1"), QStringLiteral("3")}})});
  EXPECT_EQ(setup().ModelParamCount, 8);
}

TEST_F(ModelCommandsTest, InitialValuesRoundTripWithTheirTicks) {
  // Orders 1 and 1 give two rows, both first shown as "0" and unticked.
  Choose(MenuItem(program->Main(), "N21"), {Orders(QStringLiteral("1"), QStringLiteral("1"))});
  std::vector<Row> first;
  EXPECT_EQ(
      Choose(MenuItem(program->Main(), "N20"), {Values(&first, {"0.5", "-1"}, {true, false})}),
      QStringList({kValuesTitle}));
  EXPECT_EQ(first,
            (std::vector<Row>{{"ВведитеTETA1:", "0", false}, {"ВведитеTETA2:", "0", false}}));
  EXPECT_TRUE(setup().InitialValuesGiven);
  EXPECT_EQ(setup().InitialTheta[1], 0.5);
  EXPECT_EQ(setup().InitialTheta[2], -1.0);
  EXPECT_EQ(setup().ModelTheta[1], 0.5);
  EXPECT_EQ(setup().ModelTheta[2], -1.0);
  // A ticked row stores AdjustFlags 0 and FixedChecks 1; an unticked one stores 1 and 0.
  EXPECT_EQ(setup().AdjustFlags[1], 0);
  EXPECT_EQ(setup().AdjustFlags[2], 1);
  EXPECT_EQ(setup().FixedChecks[1], 1);
  EXPECT_EQ(setup().FixedChecks[2], 0);

  // "НУЛЕВЫЕ" switches the flag only; the next showing offers the same rows.
  EXPECT_EQ(Choose(MenuItem(program->Main(), "N9"), {}), QStringList());
  EXPECT_FALSE(setup().InitialValuesGiven);
  std::vector<Row> second;
  Choose(MenuItem(program->Main(), "N20"), {Values(&second, {"7", "8"}, {false, true}, false)});
  // The second showing offers the stored values and ticks, not the 7 and 8 typed before escaping.
  EXPECT_EQ(second,
            (std::vector<Row>{{"ВведитеTETA1:", "0.5", true}, {"ВведитеTETA2:", "-1", false}}));
  // Cancelled: given values are chosen all the same, nothing else changes.
  EXPECT_TRUE(setup().InitialValuesGiven);
  EXPECT_EQ(setup().InitialTheta[1], 0.5);
  EXPECT_EQ(setup().AdjustFlags[1], 0);
  EXPECT_EQ(setup().FixedChecks[1], 1);
  // Closing the dialog leaves no line edits in it.
  EXPECT_TRUE(program->InitialValues().findChildren<QLineEdit*>().isEmpty());
}

// Two and two orders give four rows, each preset to its own index as value with AdjustFlags 1.
TEST_F(ModelCommandsTest, BadRowStopsTheReadingAndSavesNoTick) {
  GivenStructure(2, 2);
  for (int i = 1; i <= 4; ++i) {
    setup().InitialTheta[i] = i;
    setup().ModelTheta[i] = i;
    setup().AdjustFlags[i] = 1;
  }
  std::vector<Row> shown;
  QString error;
  const QStringList seen =
      Choose(MenuItem(program->Main(), "N20"),
             {Values(&shown, {"5", "6", "x", "8"}, {true, false, true, true}), ReadError(&error)});
  EXPECT_EQ(seen, QStringList({kValuesTitle, kErrorTitle}));
  EXPECT_EQ(error, QStringLiteral("'x' is not a valid floating point value."));
  // Rows before the bad third row take their typed values (5, 6); the third and fourth keep 3 and
  // 4.
  const double theta[] = {5, 6, 3, 4};
  // Only the ticked first row got AdjustFlags 0; the unticked second and the rows not read keep 1.
  const int adjust[] = {0, 1, 1, 1};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(setup().InitialTheta[i], theta[i - 1]);
    EXPECT_EQ(setup().ModelTheta[i], theta[i - 1]);
    EXPECT_EQ(setup().AdjustFlags[i], adjust[i - 1]);
    // No FixedChecks entry is set, not even for the ticked first row.
    EXPECT_EQ(setup().FixedChecks[i], 0);
  }
  EXPECT_TRUE(setup().InitialValuesGiven);
  // Closing after the error leaves the dialog with no edits or check boxes.
  EXPECT_TRUE(program->InitialValues().findChildren<QLineEdit*>().isEmpty());
  EXPECT_TRUE(program->InitialValues().findChildren<QCheckBox*>().isEmpty());

  // The next showing builds its rows afresh.
  std::vector<Row> again;
  // The rows are rebuilt from what was stored: 5 in the first row and the untouched 3 in the
  // third.
  Choose(MenuItem(program->Main(), "N20"), {Values(&again, {}, {}, false)});
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[0].text, QStringLiteral("5"));
  EXPECT_EQ(again[2].text, QStringLiteral("3"));
  EXPECT_EQ(program->InitialValues().findChildren<QLineEdit*>().size(), 0);
}

// With no parameters the dialog shows no rows, yet confirming still marks initial values as given,
// and AdjustFlags[1] is expected at 0.
TEST_F(ModelCommandsTest, WithoutParametersTheDialogIsEmpty) {
  std::vector<Row> shown;
  EXPECT_EQ(Choose(MenuItem(program->Main(), "N20"), {Values(&shown, {}, {})}),
            QStringList({kValuesTitle}));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(setup().InitialValuesGiven);
  EXPECT_EQ(setup().AdjustFlags[1], 0);
}

}  // namespace
}  // namespace talvira
