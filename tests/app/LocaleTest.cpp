// Numbers are typed and shown with the decimal separator of the user's locale.
// Run twice by ctest: in the C locale and in a locale with a decimal comma.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <cmath>
#include <limits>

#include "ComparisonTable.h"
#include "ProgramTest.h"
#include "ResultsWindow.h"

namespace talvira {
namespace {

// Fixture whose two helpers build expected and rejected strings for whichever locale the run uses,
// so one test body serves both the C run and the decimal-comma run.
class LocaleTest : public ProgramTest {
 protected:
  // The text with its "." replaced by the user's separator.
  static QString Local(QString text) {
    // Every '.' is replaced, so "0.1" becomes "0,1" under a comma locale and stays "0.1" under C.
    return text.replace(QChar('.'), QLocale::system().decimalPoint());
  }
  // The separator that must not appear.
  static QString Other() {
    // Yields "," when the locale uses ".", and "." otherwise, giving text that must be refused or
    // never shown.
    return QLocale::system().decimalPoint() == QStringLiteral(".") ? QStringLiteral(",")
                                                                   : QStringLiteral(".");
  }
};

// The comma run must really run with a comma, or it would test nothing.
TEST_F(LocaleTest, CommaLocaleIsInForce) {
  // Asserts only when LC_ALL names a de_DE locale; in the C run the test passes without checking
  // anything.
  if (qgetenv("LC_ALL").startsWith("de_DE")) {
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
  }
}

// Coefficient lines, initial values, the run's prompts and the results window
// all read and write the user's separator; the other one is refused.
TEST_F(LocaleTest, CoefficientsInitialValuesPromptsAndResultsUseTheUsersSeparator) {
  // The labels are read inside the third dialog's action, while it is still open, and only then is
  // Enter pressed.
  QStringList lines;
  Choose(MenuItem(program->Main(), "N1"),
         {Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")}}),
          Confirm({{QStringLiteral("ParamEdit1"), QStringLiteral("1")},
                   {QStringLiteral("ParamEdit2"), QStringLiteral("1")},
                   {QStringLiteral("ParamEdit3"), QStringLiteral("0")},
                   {QStringLiteral("ParamEdit4"), Local("0.1")}}),
          [&](QWidget* m) {
            for (QLabel* line : program->PlantCoefficients().Lines()) lines << line->text();
            ModalDriver::PressEnter(m);
          }});
  // Expected texts are written with "." and converted, e.g. "PO[1]=4.7619E-02" becomes
  // "PO[1]=4,7619E-02" in the comma run.
  EXPECT_EQ(lines, QStringList({Local("PO[1]=4.7619E-02"), Local("PO[2]=4.7619E-02"),
                                Local("PO[3]=9.04762E-01")}));

  Choose(MenuItem(program->Main(), "N21"),
         {Confirm({{QStringLiteral("Edit1"), "1"}, {QStringLiteral("Edit2"), "2"}})});
  Choose(MenuItem(program->Main(), "N20"),
         {Confirm({{QStringLiteral("TETA1"), Local("0.5")},
                   {QStringLiteral("TETA2"), Local("-1.25")},
                   {QStringLiteral("TETA3"), QStringLiteral("0")}})});
  // Exact equality is sound here because 0.5 and -1.25 are exactly representable doubles.
  EXPECT_EQ(setup().InitialTheta[1], 0.5);
  EXPECT_EQ(setup().InitialTheta[2], -1.25);
  QStringList shown;
  // Reopening the dialog shows how stored values are formatted, and Escape closes it without
  // storing anything.
  Choose(MenuItem(program->Main(), "N20"), {[&](QWidget* m) {
           for (QLineEdit* edit : program->InitialValues().RowEdits()) shown << edit->text();
           ModalDriver::PressEscape(m);
         }});
  // Only the first two rows are compared, because they are the ones typed with a fractional part.
  EXPECT_EQ(shown.mid(0, 2), QStringList({Local("0.5"), Local("-1.25")}));
  QString error;
  // Typing the wrong separator, such as "0,5" in the C run, must raise the error message captured
  // by ReadError.
  Choose(MenuItem(program->Main(), "N20"),
         {Confirm({{QStringLiteral("TETA1"), QStringLiteral("0") + Other() + "5"}}),
          ReadError(&error)});
  EXPECT_EQ(error, QStringLiteral("'0") + Other() + "5' is not a valid floating point value.");

  // A fixed seed of 7 keeps every run of the estimation repeatable.
  program->Run().SetSeedSource([] { return 7u; });
  ResultsWindow& results = program->Results();
  struct Case {
    Method method;
    QString typed;
    double stored;  // NaN: refused
  };
  // NaN marks a refused entry and is tested with std::isnan, since NaN never compares equal to
  // itself.
  const double refused = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {Method::kRls, Local("1000.5"), 1000.5},
      {Method::kRls, QStringLiteral("2") + Other() + "5", refused},
      {Method::kKaczmarz, Local("0.25"), 0.25},
      {Method::kKaczmarz, QStringLiteral("0") + Other() + "75", refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    setup().EstimationMethod = c.method;
    QString errorField;
    QString cell;
    QString message;
    // The error field and grid cell (1,1) are read before reject closes the window; a missing item
    // leaves the cell empty, which then fails the separator check.
    ModalDriver::Action close = [&](QWidget* m) {
      errorField = results.ErrorField()->text();
      const QTableWidgetItem* item = results.ComparisonGrid()->item(1, 1);
      cell = item != nullptr ? item->text() : QString();
      static_cast<QDialog*>(m)->reject();
    };
    // The first dialog takes 20 and the second the typed value; the third action depends on
    // whether that value should be refused.
    Choose(MenuItem(program->Main(), "N4"),
           {Confirm({{QStringLiteral("Edit1"), QStringLiteral("20")}}),
            Confirm({{QStringLiteral("Edit1"), c.typed}}),
            std::isnan(c.stored) ? ReadError(&message) : close});
    if (std::isnan(c.stored)) {
      EXPECT_EQ(message, QStringLiteral("'%1' is not a valid floating point value.").arg(c.typed));
      continue;
    }
    // RLS stores the typed value in Alpha, Kaczmarz in Gamma.
    EXPECT_EQ(c.method == Method::kRls ? setup().Alpha : setup().Gamma, c.stored);
    EXPECT_TRUE(errorField.contains(QLocale::system().decimalPoint())) << errorField.toStdString();
    EXPECT_FALSE(errorField.contains(Other())) << errorField.toStdString();
    EXPECT_TRUE(cell.contains(QLocale::system().decimalPoint())) << cell.toStdString();
    EXPECT_FALSE(cell.contains(Other())) << cell.toStdString();
  }
}

TEST_F(LocaleTest, PlantRowsAndNoiseUseTheUsersSeparator) {
  // The same order dialog answer is reused for both openings of N1.
  const auto order = Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")}});
  Choose(MenuItem(program->Main(), "N1"),
         {order,
          Confirm({{QStringLiteral("ParamEdit1"), Local("0.1")},
                   {QStringLiteral("ParamEdit2"), QStringLiteral("1")},
                   {QStringLiteral("ParamEdit3"), QStringLiteral("0")},
                   {QStringLiteral("ParamEdit4"), Local("0.1")}}),
          Confirm()});
  // The value typed as local "0.1" must reach SamplingStep as exactly the double 0.1.
  EXPECT_EQ(setup().SamplingStep, 0.1);
  QStringList shown;
  // The rows are read in the second dialog, which is escaped, and the third is cancelled so the
  // setup stays as stored.
  Choose(MenuItem(program->Main(), "N1"),
         {order,
          [&](QWidget* m) {
            for (QLineEdit* edit : program->PlantParameters().RowEdits()) {
              shown << edit->text();
            }
            ModalDriver::PressEscape(m);
          },
          Cancel()});
  // The first row is expected to show 0.100000000000023 rather than the typed 0.1, still with the
  // user's separator.
  EXPECT_EQ(shown, QStringList({Local("0.100000000000023"), "1", "0", Local("0.1")}));

  // A negative fraction typed in local form must be stored unchanged as NoiseLevel.
  Choose(MenuItem(program->Main(), "N23"), {Confirm({{QStringLiteral("Edit1"), Local("-2.5")}})});
  EXPECT_EQ(setup().NoiseLevel, -2.5);
}

}  // namespace
}  // namespace talvira
