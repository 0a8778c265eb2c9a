// The main window: its menu, the small commands, the noise dialog, About at
// start-up, the picture of the scheme and the run command's slot.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "FloatError.h"
#include "PictureFile.h"
#include "ProgramTest.h"

namespace talvira {
namespace {

// Each case drives the main window through its menu actions while a ModalDriver answers every
// modal dialog in the order queued and records the titles it saw. setup() exposes the stored
// experiment values, so a case can check what a command changed and what it left alone. Start
// shows the window as the program does and waits for the start-up work to finish before it returns
// the titles seen; cases about start-up order call it instead of showing the window themselves.
// kNoiseTitle is the noise dialog's exact title, leading spaces included, compared against those
// titles.
const QString kNoiseTitle = QString(11, QChar(' ')) + QStringLiteral("Введите уровень помехи");

class MainWindowTest : public ProgramTest {
 protected:
  // Shows the main window as the program does and answers its start-up.
  QStringList Start(std::initializer_list<ModalDriver::Action> answers) {
    // Answers are queued before the driver starts, so the first modal that appears gets the first
    // answer, the second gets the second, and so on.
    ModalDriver driver;
    for (const ModalDriver::Action& answer : answers) {
      driver.Expect(answer);
    }
    driver.Start();
    program->Main().show();
    // Waits up to five seconds for the scheme picture label to exist; the start-up About box may
    // still be open at this point.
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->Main().SchemePicture() != nullptr; }, 5000));
    // The picture is loaded right after the image is placed; let any error box go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 5000));
    // A short pause after the driver is done lets the last answered box close before the seen
    // titles are read.
    QTest::qWait(50);
    return driver.Seen();
  }
};

// The table below is the whole expected menu: an empty name with an empty caption stands for a
// separator, and `under` names the object of the submenu holding the entry.
TEST_F(MainWindowTest, MenuHoldsEveryItemInItsPlace) {
  struct Item {
    const char* name;
    const char* caption;
    const char* under;  // nullptr: top level
  };
  // Entries are checked in table order within each menu, so moving a row here changes the order
  // the window must build.
  const Item items[] = {
      {"N1", "ОБЪЕКТ", nullptr},
      {"N2", "ВХ.ВОЗД.", nullptr},
      {"N8", "БЕЛЫЙ ШУМ", "N2"},
      {"N5", "ЕДИНИЧНОЕ СТУПЕНЧАТОЕ", "N2"},
      {"N23", "УРОВЕНЬ ПОМЕХИ", nullptr},
      {"N18", "ФОРМА ОПИСАНИЯ", nullptr},
      {"N21", "РАЗНОСТНОЕ УРАВНЕНИЕ", "N18"},
      {"N22", "ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ", "N18"},
      {"N19", "НАЧ.УСЛ.", nullptr},
      {"N9", "НУЛЕВЫЕ", "N19"},
      {"N20", "ЗАДАННЫЕ И ФИКСИРОВАННЫЕ", "N19"},
      {"N3", "МЕТОД ОЦЕНКИ", nullptr},
      {"N6", "РЕКУР.МНК", "N3"},
      {"N7", "МЕТОД СТОХ.АППРОКС.", "N3"},
      {"N10", "МЕТОД КАЧМАЖА", "N3"},
      {"N11", "МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)", "N3"},
      {"N12", "МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)", "N3"},
      {"N13", "УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)", "N3"},
      {"N14", "УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)", "N3"},
      {"N15", "ЗНАКОВЫЙ АЛГОРИТМ", "N3"},
      {"N16", "", "N3"},
      // The methods added after the designed eight, named after their
      // numbers, set apart by a separator.
      {"", "", "N3"},
      {"Method8", "РЕКУР.МНК С ЗАБЫВАНИЕМ", "N3"},
      {"Method9", "ФИЛЬТР КАЛМАНА", "N3"},
      // Added after the designed items, set apart by a separator.
      {"", "", "N3"},
      {"CompareMethods", "СРАВНИТЬ МЕТОДЫ…", "N3"},
      {"N4", "РЕШЕНИЕ", nullptr},
      {"N24", "СПРАВКА", nullptr},
      {"N25", "О ПРОГРАММЕ", "N24"},
      {"N26", "АЛГОРИТМЫ ИДЕНТИФИКАЦИИ", "N24"},
      {"N27", "ОПИСАНИЕ ИНТЕРФЕЙСА ПРОГРАММЫ", "N24"},
      {"N17", "ВЫХОД", nullptr},
      // The experiment files, after the designed menus.
      {"ExperimentMenu", "ЭКСПЕРИМЕНТ", nullptr},
      {"OpenExperiment", "Открыть эксперимент…", "ExperimentMenu"},
      {"SaveExperiment", "Сохранить эксперимент…", "ExperimentMenu"},
      {"SaveExperimentAs", "Сохранить эксперимент как…", "ExperimentMenu"},
      {"", "", "ExperimentMenu"},
      {"RecentExperiments", "Недавние эксперименты", "ExperimentMenu"},
      {"", "", "ExperimentMenu"},
      {"PlantChanges", "Изменения объекта во времени…", "ExperimentMenu"},
  };
  // describe also checks each action's shortcut, checkability and separator flag while it builds
  // the list.
  MainWindow& form = program->Main();
  // Actions of the menu bar and of each submenu, in order, as "name caption".
  auto describe = [](const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* action : actions) {
      QString name = action->objectName();
      // For an action that opens a submenu, the submenu's object name is the one compared, so a
      // top-level entry reads like "N2|ВХ.ВОЗД.".
      if (QMenu* menu = action->menu()) name = menu->objectName();
      // A separator gives "|", matching the table rows with empty name and caption.
      list << name + QChar('|') + action->text();
      // Only the experiment items have keys, the usual ones.
      const QKeySequence key =
          name == QStringLiteral("OpenExperiment")   ? QKeySequence(QStringLiteral("Ctrl+O"))
          : name == QStringLiteral("SaveExperiment") ? QKeySequence(QStringLiteral("Ctrl+S"))
          : name == QStringLiteral("SaveExperimentAs")
              ? QKeySequence(QStringLiteral("Ctrl+Shift+S"))
              : QKeySequence();
      EXPECT_EQ(action->shortcut(), key) << qPrintable(name);
      EXPECT_FALSE(action->isCheckable()) << qPrintable(name);
      // An action counts as a separator exactly when its compared name is empty, which is why
      // every unnamed row in the table must be a separator.
      EXPECT_EQ(action->isSeparator(), name.isEmpty()) << qPrintable(name);
    }
    return list;
  };
  QStringList expectedTop;
  QMap<QString, QStringList> expectedUnder;
  for (const Item& item : items) {
    const QString entry =
        QString::fromLatin1(item.name) + QChar('|') + QString::fromUtf8(item.caption);
    if (item.under == nullptr) {
      expectedTop << entry;
    } else {
      // QMap visits submenus in key order, but each submenu's list keeps the table's order, and
      // only the order within a menu is compared.
      expectedUnder[QString::fromLatin1(item.under)] << entry;
    }
  }
  EXPECT_EQ(describe(form.menuBar()->actions()), expectedTop);
  for (auto it = expectedUnder.begin(); it != expectedUnder.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    auto* menu = form.findChild<QMenu*>(it.key());
    // ASSERT_NE returns from the whole case, so the submenus after a missing one are not checked.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(describe(menu->actions()), it.value());
  }
}

// The cases run in sequence on one window and each expects the values left by the earlier ones: N8
// expects method 5 only because N13 set it before, and N16, N26 and N27 must leave step input and
// method 0 as they found them.
TEST_F(MainWindowTest, InputAndMethodItemsSetOneValueSilently) {
  MainWindow& form = program->Main();
  struct Case {
    QAction* item;
    bool step;
    int method;
  };
  const Case cases[] = {
      {MenuItem(form, "N5"), true, 0},      {MenuItem(form, "N13"), true, 5},
      {MenuItem(form, "N8"), false, 5},     {MenuItem(form, "N7"), false, 1},
      {MenuItem(form, "N10"), false, 2},    {MenuItem(form, "N11"), false, 3},
      {MenuItem(form, "N12"), false, 4},    {MenuItem(form, "N14"), false, 6},
      {MenuItem(form, "N15"), false, 7},    {MenuItem(form, "N15"), false, 7},
      {MenuItem(form, "N5"), true, 7},      {MenuItem(form, "N6"), true, 0},
      {MenuItem(form, "N16"), true, 0},     {MenuItem(form, "N26"), true, 0},
      {MenuItem(form, "N27"), true, 0},     {MenuItem(form, "N5"), true, 0},
      {MenuItem(form, "Method8"), true, 8}, {MenuItem(form, "Method9"), true, 9},
      {MenuItem(form, "N16"), true, 9},
  };
  setup().NoiseLevel = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->objectName().toStdString());
    // An empty list means the item opened no dialog at all.
    EXPECT_EQ(Choose(c.item, {}), QStringList());
    EXPECT_EQ(setup().InputIsStep, c.step);
    EXPECT_EQ(static_cast<int>(setup().EstimationMethod), c.method);
    // The noise level is set to 0.5 beforehand so that an item clearing or resetting it would be
    // caught, and the parameter count must stay 0.
    EXPECT_EQ(setup().NoiseLevel, 0.5);
    EXPECT_EQ(setup().ModelParamCount, 0);
  }
}

// The noise dialog's field is Edit1; each confirmed value is kept, and a refused one leaves the
// last stored level.
TEST_F(MainWindowTest, NoiseLevelIsStoredOnlyWhenConfirmed) {
  MainWindow& form = program->Main();
  const QString field = QStringLiteral("Edit1");
  QString shownText;
  QString error;
  // Cancel at first: the level stays 0.
  EXPECT_EQ(Choose(MenuItem(form, "N23"), {Cancel({{field, QStringLiteral("3")}})}),
            QStringList({kNoiseTitle}));
  // Cancel discards the typed "3", so the level stays at its starting 0.
  EXPECT_EQ(setup().NoiseLevel, 0.0);
  EXPECT_EQ(Choose(MenuItem(form, "N23"), {Confirm({{field, QStringLiteral("-0.25")}})}),
            QStringList({kNoiseTitle}));
  // A negative level is accepted as it stands.
  EXPECT_EQ(setup().NoiseLevel, -0.25);
  // This answer first reads the field to see what the reopened dialog offers, then types a comma
  // decimal, which is refused in an error box read by the second answer.
  Choose(MenuItem(form, "N23"), {[&](QWidget* m) {
                                   shownText = m->findChild<QLineEdit*>(field)->text();
                                   ModalDriver::TypeInto(m, field, QStringLiteral("0,5"));
                                   ModalDriver::PressEnter(m);
                                 },
                                 ReadError(&error)});
  EXPECT_EQ(shownText, QStringLiteral("-0.25"));  // the dialog keeps what was typed
  EXPECT_EQ(error, QStringLiteral("'0,5' is not a valid floating point value."));
  EXPECT_EQ(setup().NoiseLevel, -0.25);
  // An empty field is refused the same way and also leaves -0.25.
  Choose(MenuItem(form, "N23"), {Confirm({{field, QString()}}), ReadError(&error)});
  EXPECT_EQ(error, QStringLiteral("'' is not a valid floating point value."));
  // "0" is accepted and brings the level back to zero.
  EXPECT_EQ(Choose(MenuItem(form, "N23"), {Confirm({{field, QStringLiteral("0")}})}),
            QStringList({kNoiseTitle}));
  EXPECT_EQ(setup().NoiseLevel, 0.0);
}

// The single start-up answer records whether the picture existed when About opened and reads
// About's text before confirming it.
TEST_F(MainWindowTest, AboutComesFirstThenThePictureAndOnlyOnce) {
  MainWindow& form = program->Main();
  QStringList memo;
  bool pictureBeforeAbout = true;
  const QStringList seen = Start({[&](QWidget* m) {
    pictureBeforeAbout = form.SchemePicture() != nullptr;
    memo = m->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split('\n');
    ModalDriver::PressEnter(m);
  }});
  EXPECT_EQ(seen, QStringList({kAboutTitle}));
  EXPECT_FALSE(pictureBeforeAbout);
  // The About text has 14 lines; the first is the program name padded with 12 spaces.
  EXPECT_EQ(memo.size(), 14);
  EXPECT_EQ(memo.value(0), QString(12, QChar(' ')) + QStringLiteral("\"Тальвира\""));
  EXPECT_EQ(memo.value(13), QStringLiteral("эксперимента."));

  ASSERT_NE(form.SchemePicture(), nullptr);
  EXPECT_EQ(form.SchemePicture()->parentWidget(), form.centralWidget());
  // The label sits at a fixed place in the central widget, unscaled and aligned to the top left.
  EXPECT_EQ(form.SchemePicture()->geometry(), QRect(50, 0, 700, 500));
  EXPECT_FALSE(form.SchemePicture()->pixmap().isNull());
  EXPECT_FALSE(form.SchemePicture()->hasScaledContents());
  EXPECT_EQ(form.SchemePicture()->alignment(), Qt::AlignLeft | Qt::AlignTop);
  // Kept to check that reactivating the window later does not build a second picture.
  QLabel* image = form.SchemePicture();

  // Dialogs give the activation back; About does not come again.
  EXPECT_EQ(Choose(MenuItem(form, "N23"), {Cancel()}), QStringList({kNoiseTitle}));
  // Reactivation after a dialog must neither show About again nor replace the picture; exactly one
  // label named StartupImage must exist.
  form.activateWindow();
  QTest::qWait(50);
  EXPECT_EQ(form.SchemePicture(), image);
  EXPECT_EQ(form.findChildren<QLabel*>(QStringLiteral("StartupImage")).size(), 1);

  // Its menu item shows it at any time.
  EXPECT_EQ(Choose(MenuItem(form, "N25"), {Confirm()}), QStringList({kAboutTitle}));
}

// The picture is looked up in an empty data directory, so start-up answers About and then reads
// the error box that follows.
TEST_F(MainWindowTest, MissingSchemePictureIsReportedOnceAndLeavesTheWindowEmpty) {
  PictureFile::SetDataDirectory(emptyDataDir.path());
  QString error;
  const QStringList seen = Start({Confirm(), ReadError(&error)});
  // Exactly two boxes: About and one error, so the missing file is reported only once.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], kAboutTitle);
  EXPECT_EQ(error, QStringLiteral("File not found."));
  // The label is still created, only with an empty pixmap.
  ASSERT_NE(program->Main().SchemePicture(), nullptr);
  EXPECT_TRUE(program->Main().SchemePicture()->pixmap().isNull());
  // The program goes on: a command works as before.
  EXPECT_EQ(Choose(MenuItem(program->Main(), "N5"), {}), QStringList());
  EXPECT_TRUE(setup().InputIsStep);
}

// With no run command set, N4 does nothing and opens no dialog.
TEST_F(MainWindowTest, RunItemWaitsForItsCommandAndReportsItsFailure) {
  MainWindow& form = program->Main();
  // The window without its run command, as before the program hands it over.
  form.SetRunCommand(nullptr);
  EXPECT_EQ(Choose(MenuItem(form, "N4"), {}), QStringList());

  int runs = 0;
  // The command stores a value and then throws a FloatError; the window must turn it into an error
  // box carrying that error's message.
  form.SetRunCommand([&] {
    ++runs;
    setup().ObservationCount = 10;
    FloatError::Throw(FloatError::Kind::InvalidOperation);
  });
  QString error;
  Choose(MenuItem(form, "N4"), {ReadError(&error)});
  // The command runs once per trigger, and what it stored before throwing is kept.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(error, QStringLiteral("Invalid floating point operation."));
  EXPECT_EQ(setup().ObservationCount, 10);  // stored before the failure
}

// The window is shown directly here, with one Confirm queued for the start-up About in case it
// appears.
TEST_F(MainWindowTest, ExitClosesTheMainWindow) {
  MainWindow& form = program->Main();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The start-up About may be queued; answer it if it comes.
  ModalDriver driver;
  driver.Expect(Confirm());
  driver.Start();
  // Waiting for the picture lets start-up finish before N17 is triggered.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.SchemePicture() != nullptr; }, 5000));
  MenuItem(form, "N17")->trigger();
  // trigger runs the action at once, so the window must already be hidden on return.
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace talvira
