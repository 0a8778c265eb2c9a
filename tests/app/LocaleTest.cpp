// Numbers are typed and shown with the decimal separator of the user's locale.
// Run twice by ctest: in the C locale and in a locale with a decimal comma.
#include <QAction>
#include <QLineEdit>
#include <QLocale>

#include "TestProgram.h"

namespace talvira {
namespace {

class LocaleTest : public ProgramTest {
 protected:
  // The text with its "." replaced by the user's separator.
  static QString Local(QString text) {
    return text.replace(QChar('.'), QLocale::system().decimalPoint());
  }
};

TEST_F(LocaleTest, PlantRowsAndNoiseUseTheUsersSeparator) {
  const auto order = Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")}});
  Choose(MenuItem(program->mainWindow, "N1"),
         {order,
          Confirm({{QStringLiteral("ParamEdit1"), Local("0.1")},
                   {QStringLiteral("ParamEdit2"), QStringLiteral("1")},
                   {QStringLiteral("ParamEdit3"), QStringLiteral("0")},
                   {QStringLiteral("ParamEdit4"), Local("0.1")}}),
          Confirm()});
  EXPECT_EQ(setup().SamplingStep, 0.1);
  QStringList shown;
  Choose(MenuItem(program->mainWindow, "N1"),
         {order,
          [&](QWidget* m) {
            for (QLineEdit* edit : program->plantParametersDialog.RowEdits()) {
              shown << edit->text();
            }
            ModalDriver::PressEscape(m);
          },
          Cancel()});
  EXPECT_EQ(shown, QStringList({Local("0.100000000000023"), "1", "0", Local("0.1")}));

  Choose(MenuItem(program->mainWindow, "N23"),
         {Confirm({{QStringLiteral("Edit1"), Local("-2.5")}})});
  EXPECT_EQ(setup().NoiseLevel, -2.5);
}

}  // namespace
}  // namespace talvira
