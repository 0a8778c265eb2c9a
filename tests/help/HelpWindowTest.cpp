// The help window: opened by its menu items and by F1 on the right page, not
// modal, its contents, search, links, history and layout.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "AlphaPrompt.h"
#include "CompareDialog.h"
#include "GammaPrompt.h"
#include "HelpTopics.h"
#include "HelpWindow.h"
#include "MethodComparisonWindow.h"
#include "ObservationsPrompt.h"
#include "ProgramTest.h"
#include "ResultsWindow.h"

namespace talvira {
namespace {

// Types any text, Cyrillic included, key by key.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, c, Qt::NoModifier);
  }
}

class HelpWindowTest : public ProgramTest {
 protected:
  HelpWindow* Help() { return program->Main().Help(); }
};

TEST_F(HelpWindowTest, MenuItemsOpenTheHelpOnTheirTopics) {
  struct Case {
    const char* item;
    const char* page;
    const char* heading;
  };
  const Case cases[] = {
      {"N26", "algorithms.html", "Алгоритмы идентификации"},
      {"N27", "interface.html", "Описание интерфейса программы"},
      {"N26", "algorithms.html", "Алгоритмы идентификации"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // No modal dialog: the help is a window of its own.
    EXPECT_EQ(Choose(MenuItem(program->Main(), c.item), {}), QStringList());
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_EQ(Help()->windowModality(), Qt::NonModal);
    EXPECT_TRUE(Help()->isWindow());
    EXPECT_EQ(Help()->CurrentPage(), QString::fromUtf8(c.page));
    EXPECT_TRUE(Help()->Browser()->toPlainText().startsWith(QString::fromUtf8(c.heading)));
    // The contents tree follows the page shown.
    ASSERT_NE(Help()->Contents()->currentItem(), nullptr);
    EXPECT_EQ(Help()->Contents()->currentItem()->text(0), QString::fromUtf8(c.heading));
  }
}

// F1 is pressed inside each dialog while it is open; the help shows that
// dialog's page and the dialog is then cancelled.
TEST_F(HelpWindowTest, F1InADialogOpensItsTopic) {
  QString shownPage;
  bool shownBesideDialog = false;
  auto pressF1 = [&](QWidget* modal) {
    QTest::keyClick(modal, Qt::Key_F1);
    shownPage = Help() != nullptr ? Help()->CurrentPage() + QStringLiteral("#") +
                                        Help()->Browser()->source().fragment()
                                  : QString();
    shownBesideDialog = Help() != nullptr && Help()->isVisible() && modal->isVisible();
    ModalDriver::PressEscape(modal);
  };
  struct Case {
    const char* item;
    std::vector<ModalDriver::Action> before;  // dialogs answered before the one under test
    const char* page;
    bool orderDialogAgain = false;  // cancelled plant parameters bring it back
  };
  const Case cases[] = {
      {"N1",
       {Confirm({{QStringLiteral("Edit1"), QStringLiteral("2")}})},
       "ui-plant-parameters.html#",
       true},
      {"N1", {}, "ui-plant-order.html#"},
      {"N23", {}, "ui-input-noise.html#noise"},
      {"N21", {}, "ui-model-orders.html#"},
      {"N22", {}, "ui-impulse.html#"},
      {"N20", {}, "ui-initial-values.html#given"},
      {"N25", {}, "ui-about.html#"},
      // An error box: the order dialog answered with a non-integer.
      {"N1", {Confirm({{QStringLiteral("Edit1"), QStringLiteral("x")}})}, "ui-messages.html#"},
      // The plant's changes (the plant of order 2 is set above).
      {"PlantChanges", {}, "tracking.html#dialog"},
  };
  program->State().setup.PlantOrder = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    shownPage.clear();
    shownBesideDialog = false;
    ModalDriver driver;
    for (const ModalDriver::Action& action : c.before) {
      driver.Expect(action);
    }
    driver.Expect(pressF1);
    if (c.orderDialogAgain) {
      driver.Expect([](QWidget* modal) { ModalDriver::PressEscape(modal); });
    }
    driver.Start();
    MenuItem(program->Main(), c.item)->trigger();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(shownPage, QString::fromUtf8(c.page));
    EXPECT_TRUE(shownBesideDialog);
  }
}

// The run's windows: F1 with the focus on their first field or button.
TEST_F(HelpWindowTest, F1InTheRunsWindowsOpensTheirTopics) {
  ObservationsPrompt& observations = program->Observations();
  GammaPrompt& gamma = program->Gamma();
  AlphaPrompt& alpha = program->Alpha();
  ResultsWindow& results = program->Results();
  CompareDialog& compare = program->Compare();
  MethodComparisonWindow& comparison = program->ComparisonWindow();
  struct Case {
    QWidget* window;
    QWidget* focus;
    const char* page;
  };
  const Case cases[] = {
      {&observations, observations.ValueField(), "ui-run.html#observations"},
      {&gamma, gamma.ValueField(), "ui-run.html#gamma"},
      {&alpha, alpha.ValueField(), "ui-run.html#alpha"},
      {&results, results.CloseButton(), "ui-results.html#"},
      {&compare, compare.MethodCheck(0), "ui-compare.html#dialog"},
      {&compare, compare.SeedField(), "ui-compare.html#dialog"},
      {&comparison, comparison.Table(), "ui-compare.html#window"},
      {&comparison, comparison.RepeatButton(), "ui-compare.html#window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    QTest::keyClick(c.focus, Qt::Key_F1);
    ASSERT_NE(Help(), nullptr);
    EXPECT_EQ(Help()->CurrentPage() + QStringLiteral("#") + Help()->Browser()->source().fragment(),
              QString::fromUtf8(c.page));
  }
}

TEST_F(HelpWindowTest, F1InTheMainWindowOpensTheInterfaceTopic) {
  QTest::keyClick(program->Main().centralWidget(), Qt::Key_F1);
  ASSERT_NE(Help(), nullptr);
  EXPECT_EQ(Help()->CurrentPage(), HelpTopics::kInterface);
}

TEST_F(HelpWindowTest, SearchFindsPagesByWordBeginnings) {
  program->Main().ShowHelp(HelpTopics::kInterface);
  HelpWindow* help = Help();
  ASSERT_NE(help, nullptr);
  struct Case {
    const char* query;
    const char* expectedPage;  // must be among the hits; nullptr: no hits at all
  };
  const Case cases[] = {
      {"Качмаж", "kaczmarz.html"},
      {"качмажа", "kaczmarz.html"},
      {"ALPHA", "rls.html"},
      {"alpha", "ui-run.html"},
      {"GAMMA шаг", "gradient-quadratic.html"},
      {"Тастина", "plant.html"},
      {"постоянным возбуждением", "excitation.html"},
      {"отсчетов ИПФ", "ui-impulse.html"},
      {"отсчётов ИПФ", "ui-impulse.html"},
      {"зерно генератора", "ui-experiment.html"},
      {"Сохранить эксперимент", "ui-experiment.html"},
      {"относительная ошибка параметров", "ui-compare.html"},
      {"относительная ошибка параметров", "reading.html"},
      {"talvira --version", "ui-install.html"},
      {"зеленаякапуста", nullptr},
      {"   ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const QStringList hits = help->Search(QString::fromUtf8(c.query));
    if (c.expectedPage == nullptr) {
      EXPECT_TRUE(hits.isEmpty()) << hits.join(' ').toStdString();
    } else {
      EXPECT_TRUE(hits.contains(QString::fromUtf8(c.expectedPage))) << hits.join(' ').toStdString();
    }
  }
  // Through the window: typed, Enter, then Enter on the first result.
  help->SearchField()->clear();
  TypeText(help->SearchField(), QStringLiteral("Качмаж"));
  QTest::keyClick(help->SearchField(), Qt::Key_Return);
  ASSERT_GT(help->SearchResults()->count(), 0);
  EXPECT_EQ(help->SearchResults()->item(0)->text(), HelpTopics::Title("kaczmarz.html"));
  QTest::keyClick(help->SearchResults(), Qt::Key_Return);
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("kaczmarz.html"));
  EXPECT_TRUE(help->Browser()->textCursor().selectedText().startsWith(QStringLiteral("Качмаж"),
                                                                      Qt::CaseInsensitive));
}

// The list shows what the field holds at every moment, without Enter: no
// stale "Ничего не найдено", nothing for an empty field, and the usual
// abbreviations of the algorithms lead to their pages first.
TEST_F(HelpWindowTest, SearchesAsYouTypeAndKnowsTheAbbreviations) {
  program->Main().ShowHelp(HelpTopics::kInterface);
  HelpWindow* help = Help();
  ASSERT_NE(help, nullptr);
  QListWidget* results = help->SearchResults();
  auto listed = [results] {
    QStringList texts;
    for (int i = 0; i < results->count(); ++i) texts << results->item(i)->text();
    return texts;
  };
  auto clearField = [help] {
    QTest::keyClick(help->SearchField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(help->SearchField(), Qt::Key_Backspace);
  };
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  QTest::keyClick(help, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), help->SearchField());
  TypeText(help->SearchField(), QStringLiteral("зеленаякапуста"));
  EXPECT_EQ(listed(), QStringList({QStringLiteral("Ничего не найдено")}));
  clearField();
  EXPECT_EQ(listed(), QStringList());
  TypeText(help->SearchField(), QStringLiteral("Качм"));
  ASSERT_GT(results->count(), 0);
  EXPECT_EQ(results->item(0)->text(), HelpTopics::Title("kaczmarz.html"));
  // One more letter that matches nothing, and back: the list follows each key.
  TypeText(help->SearchField(), QStringLiteral("щ"));
  EXPECT_EQ(listed(), QStringList({QStringLiteral("Ничего не найдено")}));
  QTest::keyClick(help->SearchField(), Qt::Key_Backspace);
  ASSERT_GT(results->count(), 0);
  EXPECT_EQ(results->item(0)->text(), HelpTopics::Title("kaczmarz.html"));

  const struct {
    const char* typed;
    const char* page;
  } abbreviations[] = {
      {"RLS", "rls.html"},
      {"мнк", "rls.html"},
      {"LMS", "gradient-quadratic.html"},
      {"NLMS", "kaczmarz.html"},
  };
  for (const auto& c : abbreviations) {
    SCOPED_TRACE(c.typed);
    clearField();
    TypeText(help->SearchField(), QString::fromUtf8(c.typed));
    ASSERT_GT(results->count(), 0);
    EXPECT_EQ(results->item(0)->text(), HelpTopics::Title(QString::fromUtf8(c.page)))
        << listed().join(QLatin1Char('|')).toStdString();
  }
}

// A frame to assistive technology like every other window (AT-SPI takes the
// role from Qt's accessibility interface), and inside the available area of
// its screen whatever size it was left at.
TEST_F(HelpWindowTest, IsAWindowThatFitsItsScreen) {
  program->Main().ShowHelp(HelpTopics::kInterface);
  ASSERT_NE(Help(), nullptr);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Help());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Window);
  const QRect available = Help()->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(Help()->frameGeometry()))
      << Help()->frameGeometry().width() << "x" << Help()->frameGeometry().height() << " in "
      << available.width() << "x" << available.height();

  // Left larger than the screen, off its corner: brought back inside next time.
  Help()->setGeometry(QRect(available.center(), available.size() * 2));
  Help()->close();
  Restart();
  program->Main().ShowHelp(HelpTopics::kInterface);
  ASSERT_NE(Help(), nullptr);
  EXPECT_TRUE(available.contains(Help()->frameGeometry()));

  // A place that fits is kept as it was, also when the program ends with the
  // help still open.
  const QRect kept(available.topLeft() + QPoint(40, 30), QSize(500, 400));
  Help()->setGeometry(kept);
  Restart();
  program->Main().ShowHelp(HelpTopics::kInterface);
  ASSERT_NE(Help(), nullptr);
  EXPECT_EQ(Help()->geometry(), kept);
}

// Every link and picture of every page leads to something that exists.
TEST_F(HelpWindowTest, EveryLinkAndPictureResolves) {
  const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"]*)\""));
  const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"]+)\""));
  QStringList listed;
  int links = 0;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) {
    SCOPED_TRACE(topic.page.toStdString());
    listed.append(topic.page);
    const QString source = HelpTopics::Source(topic.page);
    ASSERT_FALSE(source.isEmpty());
    EXPECT_TRUE(
        source.contains(QStringLiteral("<title>") + topic.title + QStringLiteral("</title>")))
        << "the page's title differs from the contents";
    for (const QRegularExpressionMatch& m : reference.globalMatch(source)) {
      const QUrl target = HelpTopics::Url(topic.page).resolved(QUrl(m.captured(2)));
      SCOPED_TRACE(m.captured(2).toStdString());
      ASSERT_EQ(target.scheme(), QStringLiteral("qrc")) << "no links outside the help";
      EXPECT_TRUE(QFile::exists(QLatin1Char(':') + target.path()));
      if (m.captured(1) == QStringLiteral("src")) {
        EXPECT_FALSE(QImage(QLatin1Char(':') + target.path()).isNull());
      }
      if (target.hasFragment()) {
        const QString targetSource = HelpTopics::Source(HelpTopics::PageOf(target));
        QStringList names;
        for (const QRegularExpressionMatch& a : anchor.globalMatch(targetSource)) {
          names.append(a.captured(1));
        }
        EXPECT_TRUE(names.contains(target.fragment()));
      }
      ++links;
    }
  }
  EXPECT_GT(links, 100);
  // No page outside the contents, and the window-to-page table points at pages.
  QStringList files = QDir(QStringLiteral(":/help/pages")).entryList(QDir::Files);
  files.sort();
  listed.sort();
  EXPECT_EQ(files, listed);
  QStringList windows = {QStringLiteral("ErrorBox"), QStringLiteral("CompareDialog"),
                         QStringLiteral("MethodComparisonWindow")};
  for (int form = 1; form <= 14; ++form) {
    windows.append(QStringLiteral("Form%1").arg(form));
  }
  for (const QString& window : windows) {
    const QUrl url = HelpTopics::Url(HelpTopics::ForWindow(window));
    EXPECT_TRUE(listed.contains(HelpTopics::PageOf(url))) << window.toStdString();
  }
}

TEST_F(HelpWindowTest, LinksFollowAndHistoryGoesBackAndForward) {
  program->Main().ShowHelp(HelpTopics::kAlgorithms);
  HelpWindow* help = Help();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->BackButton()->isEnabled());
  // Tab reaches the first link of the page, Enter follows it.
  help->Browser()->setFocus();
  QTest::keyClick(help->Browser(), Qt::Key_Tab);
  EXPECT_EQ(help->Browser()->textCursor().charFormat().anchorHref(), QStringLiteral("plant.html"));
  QTest::keyClick(help->Browser(), Qt::Key_Return);
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("plant.html"));
  // A link with an anchor, then the contents tree.
  help->Browser()->setSource(HelpTopics::Url(QStringLiteral("model.html#difference")));
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("model.html"));
  QTreeWidgetItem* sign = nullptr;
  for (QTreeWidgetItemIterator it(help->Contents()); *it != nullptr; ++it) {
    if ((*it)->text(0) == HelpTopics::Title(QStringLiteral("sign.html"))) sign = *it;
  }
  ASSERT_NE(sign, nullptr);
  help->Contents()->setCurrentItem(sign);
  QTest::keyClick(help->Contents(), Qt::Key_Return);
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("sign.html"));

  const QStringList back = {QStringLiteral("model.html"), QStringLiteral("plant.html"),
                            QStringLiteral("algorithms.html")};
  for (const QString& page : back) {
    ASSERT_TRUE(help->BackButton()->isEnabled());
    QTest::mouseClick(help->BackButton(), Qt::LeftButton);
    EXPECT_EQ(help->CurrentPage(), page);
  }
  EXPECT_FALSE(help->BackButton()->isEnabled());
  QTest::keyClick(help->Browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("plant.html"));
  QTest::mouseClick(help->ForwardButton(), Qt::LeftButton);
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("model.html"));
}

// At full screen and narrowed, no page needs a horizontal scroll bar: the
// text reflows and the pictures fit.
TEST_F(HelpWindowTest, PagesReflowAtEveryWidth) {
  program->Main().ShowHelp(HelpTopics::kAlgorithms);
  HelpWindow* help = Help();
  ASSERT_NE(help, nullptr);
  struct Size {
    int width;
    int height;
  };
  const Size sizes[] = {{1280, 1024}, {860, 700}};
  QHash<QString, qreal> wideHeights;
  for (const Size& size : sizes) {
    help->resize(size.width, size.height);
    QApplication::processEvents();
    ASSERT_GE(help->Browser()->viewport()->width(), 490) << size.width;
    for (const HelpTopics::Topic& topic : HelpTopics::All()) {
      SCOPED_TRACE(QStringLiteral("%1 at %2").arg(topic.page).arg(size.width).toStdString());
      help->Browser()->setSource(HelpTopics::Url(topic.page));
      QApplication::processEvents();
      // A pixel of layout rounding at the edge hides no text.
      EXPECT_LE(help->Browser()->horizontalScrollBar()->maximum(), 1);
      const qreal height = help->Browser()->document()->size().height();
      if (size.width == 1280) {
        wideHeights[topic.page] = height;
      } else if (topic.page == HelpTopics::kAlgorithms) {
        EXPECT_GT(height, wideHeights[topic.page]) << "the text did not reflow";
      }
    }
  }
}

}  // namespace
}  // namespace talvira
