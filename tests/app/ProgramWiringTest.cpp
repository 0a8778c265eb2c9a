// The program as its start builds it: the menu reaches the program's own
// commands and windows, and the options given to the program reach them.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>

#include "ProgramTest.h"

namespace talvira {
namespace {

class ProgramWiringTest : public ProgramTest {
 protected:
  void SetUp() override {
    seedSource = [] { return 4242u; };
    ProgramTest::SetUp();
  }
};

TEST_F(ProgramWiringTest, RunFromTheMenuUsesTheGivenSeedAndTheExperimentKeepsIt) {
  MainWindow& window = program->Main();
  Choose(MenuItem(window, "N1"), {Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")}}),
                                  Confirm({{QStringLiteral("ParamEdit1"), QStringLiteral("1")},
                                           {QStringLiteral("ParamEdit2"), QStringLiteral("1")},
                                           {QStringLiteral("ParamEdit3"), QStringLiteral("0")},
                                           {QStringLiteral("ParamEdit4"), QStringLiteral("0.1")}}),
                                  Confirm()});
  Choose(MenuItem(window, "N21"),
         {Confirm({{QStringLiteral("Edit1"), "1"}, {QStringLiteral("Edit2"), "2"}})});
  EXPECT_FALSE(program->State().record.Seed.has_value());

  QWidget* shown = nullptr;
  QString seedText;
  QString error;
  Choose(MenuItem(window, "N4"),
         {Confirm({{QStringLiteral("Edit1"), QStringLiteral("20")}}),
          Confirm({{QStringLiteral("Edit1"), QStringLiteral("1000")}}), [&](QWidget* m) {
            shown = m;
            seedText = program->Results().SeedLabel()->text();
            error = program->Results().ErrorField()->text();
            ModalDriver::ClickButton(m, QStringLiteral("Закрыть"));
          }});
  EXPECT_EQ(shown, &program->Results());
  EXPECT_EQ(seedText, QStringLiteral("Зерно генератора: 4242"));
  EXPECT_FALSE(error.isEmpty());
  // The experiment holds the run's seed and its start: a saved file repeats it.
  EXPECT_EQ(program->State().record.Seed, std::optional<std::uint32_t>(4242));
  ASSERT_TRUE(program->State().record.LastRunStart.has_value());
  EXPECT_EQ(program->State().record.LastRunStart->ObservationCount, 20);

  const QString file = workDir.filePath(QStringLiteral("run.json"));
  ASSERT_TRUE(program->Document().SaveTo(file));
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(QJsonDocument::fromJson(saved.readAll()).object().value("seed").toInteger(), 4242);
  // The recent files went to the settings file the program was given.
  const QSettings settings(workDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  EXPECT_EQ(settings.value(QStringLiteral("recentExperiments")).toStringList(),
            QStringList({QFileInfo(file).absoluteFilePath()}));
}

// The experiment menu comes with the program, after the designed menus.
TEST_F(ProgramWiringTest, ExperimentMenuFollowsTheDesignedOnes) {
  const QList<QAction*> bar = program->Main().menuBar()->actions();
  ASSERT_FALSE(bar.isEmpty());
  EXPECT_EQ(bar.last()->text(), QStringLiteral("ЭКСПЕРИМЕНТ"));
}

}  // namespace
}  // namespace talvira
