// "ОБЪЕКТ" through its menu item: the order, parameter and result dialogs.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PictureFile.h"
#include "ProgramTest.h"

namespace talvira {
namespace {

// Choose returns the titles of the dialogs it met, and the tests compare them as whole strings, so
// each title here keeps its leading spaces.
const QString kOrderTitle = QString(15, QChar(' ')) + QStringLiteral("Введите порядок ОУ");
const QString kParametersTitle =
    QString(13, QChar(' ')) + QStringLiteral("Введите параметры объекта");
const QString kResultTitle = QString(29, QChar(' ')) + QStringLiteral("Результат");

class PlantCommandTest : public ProgramTest {
 protected:
  // Any text is typed into Edit1 unchecked before Enter, so the tests can also give orders that
  // are out of range or not integers.
  static ModalDriver::Action Order(const QString& text) {
    return Confirm({{QStringLiteral("Edit1"), text}});
  }

  // Types the rows KO, T1.., dT in order and confirms.
  static ModalDriver::Action Rows(const QStringList& texts) {
    // The list is captured by value, so the action outlives the caller's temporary list. Row i
    // goes into ParamEdit(i+1). A shorter list leaves the later rows with what the dialog put in
    // them, and Rows({}) confirms the dialog exactly as offered.
    return [texts](QWidget* m) {
      for (int i = 0; i < texts.size(); ++i) {
        ModalDriver::TypeInto(m, QStringLiteral("ParamEdit%1").arg(i + 1), texts[i]);
      }
      ModalDriver::PressEnter(m);
    };
  }

  // Keeps what the parameter dialog shows, then answers with `then`.
  ModalDriver::Action LookAtRows(QStringList* captions, QStringList* texts,
                                 ModalDriver::Action then) {
    // The lists are held by pointer, so they must outlive the Choose call. The edits come from the
    // dialog object's RowEdits, not from m. Each edit is paired with ParamLabelN, where N is the
    // count of texts after the append: 1 for the first row. A missing label adds an empty caption,
    // so both lists keep the same length.
    return [this, captions, texts, then](QWidget* m) {
      for (QLineEdit* edit : program->PlantParameters().RowEdits()) {
        texts->append(edit->text());
        auto* label = m->findChild<QLabel*>(QStringLiteral("ParamLabel%1").arg(texts->size()));
        captions->append(label != nullptr ? label->text() : QString());
      }
      // The follow-up runs last because it may close the dialog whose edits were just read.
      then(m);
    };
  }

  // Keeps the result lines and closes the result dialog.
  ModalDriver::Action ReadLines(QStringList* lines) {
    // The lines are read while the result dialog is still open; Enter then closes it and ends the
    // command.
    return [this, lines](QWidget* m) {
      for (QLabel* line : program->PlantCoefficients().Lines()) {
        lines->append(line->text());
      }
      ModalDriver::PressEnter(m);
    };
  }

  // No row, picture or line is left once the command has ended.
  void ExpectNoRunTimeControls() {
    // Both dialogs must hold no rows, labels or picture after a command, so the next command does
    // not start with controls left over from this one.
    EXPECT_TRUE(program->PlantParameters().findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(program->PlantParameters().findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(program->PlantParameters().OrderPicture(), nullptr);
    EXPECT_TRUE(program->PlantCoefficients().findChildren<QLabel*>().isEmpty());
  }

  // A whole command that defines a plant.
  QStringList Define(const QString& order, const QStringList& rows) {
    // The three titles must come in exactly this order, so an error box or a second order dialog
    // fails the test. The lines stay empty if the result dialog never came.
    QStringList lines;
    const QStringList seen =
        Choose(MenuItem(program->Main(), "N1"), {Order(order), Rows(rows), ReadLines(&lines)});
    EXPECT_EQ(seen, QStringList({kOrderTitle, kParametersTitle, kResultTitle}));
    return lines;
  }
};

// The number of rows is 2·order+2 and the number of result lines is 2·order+1. Order 2 takes six
// rows and gives PO[1]..PO[5].
TEST_F(PlantCommandTest, ExamplesGiveTheirCoefficientLines) {
  struct Case {
    const char* order;
    QStringList rows;
    QStringList lines;
  };
  const Case cases[] = {
      {"1", {"1", "1", "0", "0.1"}, {"PO[1]=4.7619E-02", "PO[2]=4.7619E-02", "PO[3]=9.04762E-01"}},
      {"2",
       {"2", "1", "0.5", "0", "0", "0.1"},
       {"PO[1]=8.65801E-03", "PO[2]=1.7316E-02", "PO[3]=8.65801E-03", "PO[4]=1.72294E+00",
        "PO[5]=-7.4026E-01"}},
      {"3",
       {"1", "1", "2", "3", "0.5", "0", "0", "0.5"},
       {"PO[1]=5.12821E-03", "PO[2]=8.54701E-03", "PO[3]=1.7094E-03", "PO[4]=-1.7094E-03",
        "PO[5]=2.22393E+00", "PO[6]=-1.63248E+00", "PO[7]=3.94872E-01"}},
      {"1", {"1", "2", "1", "1"}, {"PO[1]=6E-01", "PO[2]=-2E-01", "PO[3]=6E-01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // Each case starts from a fresh program, so an earlier plant cannot prefill the rows.
    Restart();
    EXPECT_EQ(Define(QString::fromLatin1(c.order), c.rows), c.lines);
    EXPECT_EQ(setup().PlantOrder, QString::fromLatin1(c.order).toInt());
    // For order 3 this is 8, the count of rows typed in that case.
    EXPECT_EQ(setup().PlantFieldCount, 2 * setup().PlantOrder + 2);
    ExpectNoRunTimeControls();
  }
}

// The outer height and the picture's top both grow by 50 per order (245/295/345 and 145/195/245).
// The picture is 200 wide for order 1 and 281 wide for orders 2 and 3.
TEST_F(PlantCommandTest, ParameterDialogIsBuiltForTheOrder) {
  struct Case {
    int outerHeight;
    int okTop;
    int cancelTop;
    QRect picture;
  };
  const Case cases[] = {
      {245, 42, 112, QRect(24, 145, 200, 49)},
      {295, 68, 138, QRect(24, 195, 281, 49)},
      {345, 92, 162, QRect(24, 245, 281, 49)},
  };
  for (int order = 1; order <= 3; ++order) {
    SCOPED_TRACE(order);
    const Case& c = cases[order - 1];
    PlantParametersDialog& form = program->PlantParameters();
    // Escape in the parameter dialog leads back to the order dialog, which the last Cancel closes.
    // No restart is done between orders.
    Choose(MenuItem(program->Main(), "N1"),
           {Order(QString::number(order)),
            [&](QWidget* m) {
              EXPECT_EQ(form.OuterSize().height(), c.outerHeight);
              EXPECT_EQ(form.height(), c.outerHeight - ModalDialog::kFrameHeight);
              EXPECT_EQ(form.OkButton()->y(), c.okTop);
              EXPECT_EQ(form.CancelButton()->y(), c.cancelTop);
              ASSERT_NE(form.OrderPicture(), nullptr);
              EXPECT_EQ(form.OrderPicture()->geometry(), c.picture);
              EXPECT_TRUE(form.OrderPicture()->isVisible());
              // The pixmap has the same size as its label, so the picture is shown at its own
              // size.
              EXPECT_EQ(form.OrderPicture()->pixmap().size(), c.picture.size());
              EXPECT_EQ(static_cast<int>(form.RowEdits().size()), 2 * order + 2);
              ModalDriver::PressEscape(m);
            },
            Cancel()});
  }
}

// The order dialog opens with the stored order. The gain typed as 0.1 comes back as
// 0.100000000000023, while dT comes back as 0.1 exactly as typed.
TEST_F(PlantCommandTest, GainComesBackAsTheSixByteRealAndStepAsTyped) {
  Define(QStringLiteral("1"), {"0.1", "1", "0", "0.1"});
  QStringList captions;
  QStringList texts;
  QString orderShown;
  const QStringList seen = Choose(MenuItem(program->Main(), "N1"),
                                  {[&](QWidget* m) {
                                     orderShown = program->PlantOrder().ValueField()->text();
                                     ModalDriver::PressEnter(m);
                                   },
                                   LookAtRows(&captions, &texts, Cancel()), Cancel()});
  // Cancelling the parameters leads to a second order dialog, which is cancelled as well.
  EXPECT_EQ(seen, QStringList({kOrderTitle, kParametersTitle, kOrderTitle}));
  EXPECT_EQ(orderShown, QStringLiteral("1"));
  EXPECT_EQ(captions, QStringList({"KO:", "T1:", "T2:", "dT:"}));
  EXPECT_EQ(texts, QStringList({"0.100000000000023", "1", "0", "0.1"}));
}

// After a plant of order 3 is defined, order 1 offers KO=1, T1=1, T2=2 and dT=0.5. The stored T3
// and T4 are kept, and ObjectTheta[7] is kept too, since order 1 computes only three coefficients.
TEST_F(PlantCommandTest, LowerOrderOffersTheEarlierValues) {
  Define(QStringLiteral("3"), {"1", "1", "2", "3", "0.5", "0", "0", "0.5"});
  const double highTheta7 = setup().ObjectTheta[7];
  QStringList captions;
  QStringList texts;
  QStringList lines;
  Choose(MenuItem(program->Main(), "N1"),
         {Order(QStringLiteral("1")), LookAtRows(&captions, &texts, Rows({})), ReadLines(&lines)});
  EXPECT_EQ(captions, QStringList({"KO:", "T1:", "T2:", "dT:"}));
  EXPECT_EQ(texts, QStringList({"1", "1", "2", "0.5"}));
  EXPECT_EQ(lines.size(), 3);
  EXPECT_EQ(setup().PlantTimeConstants[3].ToDouble(), 3.0);
  EXPECT_EQ(setup().PlantTimeConstants[4].ToDouble(), 0.5);
  EXPECT_EQ(setup().ObjectTheta[7], highTheta7);
}

// A new order whose plant was then not computed leaves the coefficients of
// the old order: the run refuses before its first dialog instead of reading
// them as a plant of the new order. The new order stays stored.
TEST_F(PlantCommandTest, RunRefusesCoefficientsOfAnotherOrder) {
  // For each case, a fresh order-1 plant is defined first. Then the answers in plantAnswers are
  // given to a second "ОБЪЕКТ" command, and "РЕШЕНИЕ" (N4) is tried. The run is refused only when
  // the stored order differs from the order of the last computed plant.
  struct Case {
    const char* what;
    std::vector<ModalDriver::Action> plantAnswers;  // after an order-1 plant
    bool emptyPictures;
    int order;
    bool refused;
  };
  QString plantError;
  QStringList lines;
  const ModalDriver::Action escape = Cancel();
  const Case cases[] = {
      {"parameters cancelled", {Order(QStringLiteral("3")), escape, escape}, false, 3, true},
      {"a bad row",
       {Order(QStringLiteral("2")), Rows({"1", "x"}), ReadError(&plantError)},
       false,
       2,
       true},
      {"picture missing", {Order(QStringLiteral("2")), ReadError(&plantError)}, true, 2, true},
      {"D0 = 0",
       {Order(QStringLiteral("2")), Rows({"1", "0", "0", "0", "0", "0"}), ReadError(&plantError)},
       false,
       2,
       true},
      {"order 1 again, cancelled", {Order(QStringLiteral("1")), escape, escape}, false, 1, false},
      {"order 3 computed",
       {Order(QStringLiteral("3")), Rows({"1", "1", "2", "3", "0.5", "0", "0", "0.5"}),
        ReadLines(&lines)},
       false,
       3,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // The real pictures are used while the order-1 plant is defined, so even the "picture missing"
    // case starts from computed coefficients.
    PictureFile::SetDataDirectory(QStringLiteral(TALVIRA_PICTURES_DIR));
    Define(QStringLiteral("1"), {"1", "1", "0", "0.1"});
    PictureFile::SetDataDirectory(c.emptyPictures ? emptyDataDir.path()
                                                  : QStringLiteral(TALVIRA_PICTURES_DIR));
    {
      // The driver is built by hand, in the same steps as Choose, because these answers come in a
      // vector.
      ModalDriver driver;
      for (const ModalDriver::Action& answer : c.plantAnswers) driver.Expect(answer);
      driver.Start();
      MenuItem(program->Main(), "N1")->trigger();
      EXPECT_TRUE(driver.Done());
    }
    EXPECT_EQ(setup().PlantOrder, c.order);

    QString error;
    const QStringList seen = Choose(MenuItem(program->Main(), "N4"),
                                    {c.refused ? ReadError(&error) : ModalDriver::Action(escape)});
    // When refused, the error box is the run's only dialog, and its message names the newly stored
    // order.
    if (c.refused) {
      EXPECT_EQ(seen, QStringList({kErrorTitle}));
      EXPECT_EQ(error, QStringLiteral("Коэффициенты объекта не вычислены для порядка %1. Задайте "
                                      "объект заново командой «ОБЪЕКТ», затем повторите "
                                      "«РЕШЕНИЕ».")
                           .arg(c.order));
    } else {
      // When the run is allowed, its first dialog is the observations prompt, and Escape closes
      // it.
      EXPECT_EQ(seen, QStringList({program->Observations().windowTitle()}));
    }
    EXPECT_EQ(setup().PlantOrder, c.order);
  }
}

TEST_F(PlantCommandTest, OrderOutsideOneToThreeAsksAgain) {
  // The stored order and field count are set by hand, so the test shows that rejected orders leave
  // them unchanged.
  setup().PlantOrder = 2;
  setup().PlantFieldCount = 6;
  const QStringList seen = Choose(MenuItem(program->Main(), "N1"),
                                  {Order(QStringLiteral("0")), Order(QStringLiteral("4")),
                                   Order(QStringLiteral("-1")), Cancel()});
  // Each of 0, 4 and -1 brings the order dialog back. The fourth dialog is the one that gets
  // cancelled.
  EXPECT_EQ(seen, QStringList(4, kOrderTitle));
  EXPECT_EQ(setup().PlantOrder, 2);
  EXPECT_EQ(setup().PlantFieldCount, 6);
}

TEST_F(PlantCommandTest, OrderThatIsNoIntegerEndsTheCommand) {
  for (const QString& text : {QStringLiteral("2.5"), QString()}) {
    SCOPED_TRACE(text.toStdString());
    QString error;
    EXPECT_EQ(Choose(MenuItem(program->Main(), "N1"), {Order(text), ReadError(&error)}),
              QStringList({kOrderTitle, kErrorTitle}));
    EXPECT_EQ(error, QStringLiteral("'%1' is not a valid integer value.").arg(text));
    // Unlike an out-of-range order, text that is not an integer ends the command with an error
    // box. Nothing is stored, so the fresh program's zeros remain.
    EXPECT_EQ(setup().PlantOrder, 0);
    EXPECT_EQ(setup().PlantFieldCount, 0);
  }
}

// The first plant gives 0.6, -0.2, 0.6, the last case of the examples test.
TEST_F(PlantCommandTest, CancelInTheParameterDialogGoesBackToTheOrder) {
  Define(QStringLiteral("1"), {"1", "2", "1", "1"});
  const QStringList seen =
      Choose(MenuItem(program->Main(), "N1"), {Order(QStringLiteral("2")), Cancel(), Cancel()});
  EXPECT_EQ(seen, QStringList({kOrderTitle, kParametersTitle, kOrderTitle}));
  // The new order is kept; the coefficients are still those of the first plant.
  EXPECT_EQ(setup().PlantOrder, 2);
  EXPECT_EQ(setup().PlantFieldCount, 6);
  EXPECT_DOUBLE_EQ(setup().ObjectTheta[1], 0.6);
  EXPECT_DOUBLE_EQ(setup().ObjectTheta[2], -0.2);
  EXPECT_DOUBLE_EQ(setup().ObjectTheta[3], 0.6);
  ExpectNoRunTimeControls();
}

// The rows are stored one by one as they are read. KO=5 is kept, reading stops at "x", and T1, T2
// and dT keep the first plant's 2, 1 and 1. ObjectTheta[2] is unchanged, so nothing was computed.
TEST_F(PlantCommandTest, FirstBadRowStopsTheReading) {
  Define(QStringLiteral("1"), {"1", "2", "1", "1"});
  QString error;
  const QStringList seen =
      Choose(MenuItem(program->Main(), "N1"),
             {Order(QStringLiteral("1")), Rows({"5", "x", "7", "8"}), ReadError(&error)});
  EXPECT_EQ(seen, QStringList({kOrderTitle, kParametersTitle, kErrorTitle}));
  EXPECT_EQ(error, QStringLiteral("'x' is not a valid floating point value."));
  EXPECT_EQ(setup().PlantGain.ToDouble(), 5.0);
  EXPECT_EQ(setup().PlantTimeConstants[1].ToDouble(), 2.0);
  EXPECT_EQ(setup().PlantTimeConstants[2].ToDouble(), 1.0);
  EXPECT_EQ(setup().SamplingStep, 1.0);
  EXPECT_DOUBLE_EQ(setup().ObjectTheta[2], -0.2);
  ExpectNoRunTimeControls();
}

TEST_F(PlantCommandTest, FailuresAfterTheRowsKeepTheRowsAndTheCoefficients) {
  struct Case {
    const char* what;
    QStringList rows;
    const char* message;
    double storedStep;  // dT afterwards: stored only when every row was read
  };
  // In the overflow case the gain fails first, so dT stays at the fresh program's 0. In the other
  // two cases every row was read, so dT is the typed 0 or 1.
  const Case cases[] = {
      {"all zero at first use", {"0", "0", "0", "0"}, "Invalid floating point operation.", 0},
      {"2 T1 = -h", {"1", "-0.5", "0", "1"}, "Floating point division by zero.", 1},
      {"gain beyond the 6-byte range", {"1e39", "1", "1", "3"}, "Floating point overflow.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    QString error;
    const QStringList seen = Choose(MenuItem(program->Main(), "N1"),
                                    {Order(QStringLiteral("1")), Rows(c.rows), ReadError(&error)});
    EXPECT_EQ(seen, QStringList({kOrderTitle, kParametersTitle, kErrorTitle}));
    EXPECT_EQ(error, QString::fromUtf8(c.message));
    EXPECT_EQ(setup().SamplingStep, c.storedStep);
    EXPECT_EQ(setup().PlantOrder, 1);
    // Each case starts fresh, and the coefficients stay at zero after the failure.
    for (int i = 1; i <= 7; ++i) {
      EXPECT_EQ(setup().ObjectTheta[i], 0.0) << i;
    }
    ExpectNoRunTimeControls();
  }
}

// A missing picture stops the command after the order dialog, but the order and its field count (4
// for order 1) are stored already.
TEST_F(PlantCommandTest, MissingPictureEndsTheCommandBeforeTheParameters) {
  PictureFile::SetDataDirectory(emptyDataDir.path());
  QString error;
  EXPECT_EQ(
      Choose(MenuItem(program->Main(), "N1"), {Order(QStringLiteral("1")), ReadError(&error)}),
      QStringList({kOrderTitle, kErrorTitle}));
  EXPECT_EQ(error, QStringLiteral("File not found."));
  EXPECT_EQ(setup().PlantOrder, 1);
  EXPECT_EQ(setup().PlantFieldCount, 4);
  ExpectNoRunTimeControls();

  // A file of that name that is no bitmap, in the working directory.
  QFile broken(QDir::current().filePath(QStringLiteral("21.BMP")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("BM not really");
  broken.close();
  // With the data directory still empty, order 2 finds 21.BMP in the working directory, and its
  // bad contents give the second message.
  EXPECT_EQ(
      Choose(MenuItem(program->Main(), "N1"), {Order(QStringLiteral("2")), ReadError(&error)}),
      QStringList({kOrderTitle, kErrorTitle}));
  EXPECT_EQ(error, QStringLiteral("Bitmap image is not valid."));
  EXPECT_EQ(setup().PlantOrder, 2);
  ExpectNoRunTimeControls();

  // With the picture back the next command starts afresh.
  PictureFile::SetDataDirectory(QStringLiteral(TALVIRA_PICTURES_DIR));
  // The value starts at -1, so a parameter dialog that never appears fails the check below. Four
  // rows means nothing was left over from the failed runs.
  int rows = -1;
  Choose(MenuItem(program->Main(), "N1"),
         {Order(QStringLiteral("1")),
          [&](QWidget* m) {
            rows = static_cast<int>(program->PlantParameters().findChildren<QLineEdit*>().size());
            ModalDriver::PressEscape(m);
          },
          Cancel()});
  EXPECT_EQ(rows, 4);
}

}  // namespace
}  // namespace talvira
