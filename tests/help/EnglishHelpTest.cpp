// The help in English: every page of the contents has its English page, with
// the contents' title, no Cyrillic letter, links and anchors that stay in the
// English help, pictures that load (the Russian ones while no English picture
// has been taken); the window around them in English; and the menu names,
// status lines, experiment messages and question the pages quote are the
// English program's own.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "EnglishProgram.h"
#include "HelpMarkup.h"
#include "HelpTopics.h"
#include "HelpWindow.h"
#include "ModelSetup.h"
#include "PlantDiscretisation.h"
#include "PlantSetup.h"
#include "VisibleTexts.h"

namespace talvira {
namespace {

const QString kEnglishPages = QStringLiteral(":/help/en/pages/");

// Over the English pages there are (a missing one is the first test's failure).
QStringList MarkedOnEnglishPages(const QString& cssClass) {
  return HelpMarkup::Marked(QDir(kEnglishPages).entryList(QDir::Files), cssClass);
}

class EnglishHelpTest : public EnglishProgram {
 protected:
  // The plant of the worked example, rows as plant.html tells the student to type them.
  void SetExamplePlant() {
    const QStringList rows = HelpMarkup::Marked(QStringLiteral("plant.html"), QStringLiteral("in"));
    ASSERT_EQ(rows.size(), 6);
    ExperimentSetup& setup = program->State().setup;
    ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "2"));
    for (int row = 1; row <= rows.size(); ++row) {
      PlantSetup::StoreRow(setup, row, rows[row - 1].toStdString(), '.');
    }
    PlantDiscretisation::Discretise(setup);
  }
};

TEST_F(EnglishHelpTest, EveryPageIsEnglishWithItsTitle) {
  QStringList listed;
  QStringList missing;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) {
    SCOPED_TRACE(topic.page.toStdString());
    listed.append(topic.page);
    EXPECT_FALSE(HasCyrillic(topic.title)) << topic.title.toStdString();
    QFile file(kEnglishPages + topic.page);
    if (!file.open(QIODevice::ReadOnly)) {
      missing.append(topic.page);
      continue;
    }
    const QString source = QString::fromUtf8(file.readAll());
    EXPECT_EQ(HelpTopics::Source(topic.page), source);
    EXPECT_TRUE(
        source.contains(QStringLiteral("<title>") + topic.title + QStringLiteral("</title>")))
        << "the page's title differs from the contents: " << topic.title.toStdString();
  }
  EXPECT_TRUE(missing.isEmpty()) << "no English page: " << missing.join(' ').toStdString();
  // No English page outside the contents, and none with a Cyrillic letter.
  const QStringList files = QDir(kEnglishPages).entryList(QDir::Files);
  EXPECT_GT(files.size(), 20);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(listed.contains(name)) << "not in the contents";
    QFile file(kEnglishPages + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      EXPECT_FALSE(HasCyrillic(lines[i])) << "line " << i + 1 << ": " << lines[i].toStdString();
    }
  }
}

// Every link of an English page leads to an English page and its anchor,
// every picture loads; the pages of the windows' F1 are English pages.
TEST_F(EnglishHelpTest, EveryLinkAndPictureResolvesInTheEnglishHelp) {
  const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"]*)\""));
  const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"]+)\""));
  int links = 0;
  int pictures = 0;
  for (const QString& page : QDir(kEnglishPages).entryList(QDir::Files)) {
    SCOPED_TRACE(page.toStdString());
    const QUrl url = HelpTopics::Url(page);
    EXPECT_EQ(url.toString(), QStringLiteral("qrc:/help/en/pages/") + page);
    for (const QRegularExpressionMatch& m : reference.globalMatch(HelpTopics::Source(page))) {
      SCOPED_TRACE(m.captured(2).toStdString());
      const QUrl target = url.resolved(QUrl(m.captured(2)));
      ASSERT_EQ(target.scheme(), QStringLiteral("qrc")) << "no links outside the help";
      if (m.captured(1) == QStringLiteral("src")) {
        EXPECT_TRUE(target.path().startsWith(QStringLiteral("/help/en/images/")));
        const QUrl picture = HelpTopics::Resource(target);
        EXPECT_FALSE(QImage(QLatin1Char(':') + picture.path()).isNull());
        ++pictures;
        continue;
      }
      EXPECT_TRUE(target.path().startsWith(QStringLiteral("/help/en/pages/")));
      EXPECT_TRUE(QFile::exists(QLatin1Char(':') + target.path()));
      if (target.hasFragment()) {
        QFile file(QLatin1Char(':') + target.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList names;
        for (const QRegularExpressionMatch& a :
             anchor.globalMatch(QString::fromUtf8(file.readAll()))) {
          names.append(a.captured(1));
        }
        EXPECT_TRUE(names.contains(target.fragment()));
      }
      ++links;
    }
  }
  EXPECT_GT(links, 50);
  EXPECT_GT(pictures, 5);
  const char* windows[] = {"Form1",  "Form2",    "Form3",         "Form4",
                           "Form5",  "Form7",    "Form8",         "Form9",
                           "Form10", "Form11",   "Form12",        "Form13",
                           "Form14", "ErrorBox", "CompareDialog", "MethodComparisonWindow"};
  for (const char* window : windows) {
    SCOPED_TRACE(window);
    const QUrl url = HelpTopics::Url(HelpTopics::ForWindow(QString::fromLatin1(window)));
    EXPECT_TRUE(url.path().startsWith(QStringLiteral("/help/en/pages/")))
        << url.toString().toStdString();
  }
}

// A picture the English help has not taken yet is the Russian one; one it has
// is its own; anything else is left alone.
TEST_F(EnglishHelpTest, PicturesFallBackToTheRussianOnes) {
  const QStringList russian = QDir(QStringLiteral(":/help/images")).entryList(QDir::Files);
  ASSERT_GT(russian.size(), 10);
  for (const QString& name : russian) {
    SCOPED_TRACE(name.toStdString());
    const QUrl english(QStringLiteral("qrc:/help/en/images/") + name);
    const bool taken = QFile::exists(QStringLiteral(":/help/en/images/") + name);
    EXPECT_EQ(HelpTopics::Resource(english).path(),
              taken ? english.path() : QStringLiteral("/help/images/") + name);
  }
  const QUrl page(QStringLiteral("qrc:/help/en/pages/plant.html"));
  EXPECT_EQ(HelpTopics::Resource(page), page);
  const QUrl russianPicture(QStringLiteral("qrc:/help/images/form5-about.png"));
  EXPECT_EQ(HelpTopics::Resource(russianPicture), russianPicture);

  // The window shows the picture of the English page.
  program->Main().ShowHelp(QStringLiteral("ui-about.html"));
  HelpWindow* help = program->Main().Help();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Browser()->source().toString(),
            QStringLiteral("qrc:/help/en/pages/ui-about.html"));
  const QVariant image = help->Browser()->document()->resource(
      QTextDocument::ImageResource, QUrl(QStringLiteral("../images/form5-about.png")));
  ASSERT_TRUE(image.isValid());
  EXPECT_FALSE(image.value<QImage>().isNull());
}

TEST_F(EnglishHelpTest, HelpWindowSpeaksEnglish) {
  MenuItem(program->Main(), "N26")->trigger();
  HelpWindow* help = program->Main().Help();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Help: Talvira"));
  EXPECT_EQ(help->CurrentPage(), QStringLiteral("algorithms.html"));
  EXPECT_TRUE(
      help->Browser()->toPlainText().startsWith(QStringLiteral("Identification algorithms")));
  ASSERT_NE(help->Contents()->currentItem(), nullptr);
  EXPECT_EQ(help->Contents()->currentItem()->text(0), QStringLiteral("Identification algorithms"));
  const QTabWidget* tabs = help->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Contents"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Search"));
  EXPECT_EQ(help->BackButton()->text(), QStringLiteral("Back"));
  EXPECT_EQ(help->ForwardButton()->text(), QStringLiteral("Forward"));

  // Search runs over the English pages.
  const QStringList hits = help->Search(QStringLiteral("Kaczmarz"));
  EXPECT_TRUE(hits.contains(QStringLiteral("kaczmarz.html"))) << hits.join(' ').toStdString();
  EXPECT_TRUE(help->Search(QStringLiteral("Качмаж")).isEmpty());
  ASSERT_EQ(help->SearchResults()->count(), 1);
  EXPECT_EQ(help->SearchResults()->item(0)->text(), QStringLiteral("Nothing found"));

  // Nothing the window shows is in Russian: the page, the contents, the
  // search field and results.
  const QStringList texts = VisibleTexts(help);
  EXPECT_GT(texts.size(), 40);
  EXPECT_TRUE(CyrillicTexts(help).isEmpty()) << CyrillicTexts(help).join('\n').toStdString();
}

TEST_F(EnglishHelpTest, MenuNamesAreTheEnglishMenusCaptions) {
  Document();
  QSet<QString> captions;
  for (const QAction* action : program->Main().findChildren<QAction*>()) {
    captions.insert(action->text());
  }
  for (const QMenu* menu : program->Main().findChildren<QMenu*>()) {
    captions.insert(menu->title());
  }
  const QStringList named = MarkedOnEnglishPages(QStringLiteral("menu"));
  EXPECT_GT(named.size(), 30);
  for (const QString& name : named) {
    EXPECT_TRUE(captions.contains(name)) << "no menu item " << name.toStdString();
  }
}

// The status lines, the experiment messages and the question the English help
// quotes are the English program's.
TEST_F(EnglishHelpTest, StatusLinesAndExperimentMessagesAreTheProgramsOwn) {
  const QStringList status = MarkedOnEnglishPages(QStringLiteral("status"));
  ASSERT_EQ(status.size(), 2);
  EXPECT_EQ(status[0].toStdString(), program->Main().StatusLine()->text().toStdString());
  SetExamplePlant();
  ModelSetup::AcceptDifferenceOrders(program->State().setup, "2", "3");
  MenuItem(program->Main(), "N8")->trigger();
  EXPECT_EQ(status[1].toStdString(), program->Main().StatusLine()->text().toStdString());

  // The file the help names, with the faults it describes.
  const QString file = QStringLiteral("trial.json");
  const QByteArray valid =
      R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.5},
          "input": "white-noise", "noise_level": 0, "model": {"left_order": 1, "right_order": 2},
          "method": "rls", "alpha": 1000, "observations": 100})";
  auto openWith = [&](const QByteArray& from, const QByteArray& to) {
    return [&, from, to] {
      QByteArray content = valid;
      ASSERT_TRUE(content.contains(from));
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(content.replace(from, to));
      out.close();
      Document().Open(file);
    };
  };
  const std::function<void()> commands[] = {
      openWith(R"("order": 1)", R"("order": 4)"),
      openWith(R"("input")", R"("colour": "red", "input")"),
      openWith(R"("noise_level": 0)", R"("noise_level": [0])"),
      [&] {
        program->State().setup.PlantOrder = 0;
        Document().SaveTo(file);
      },
  };
  const QStringList quoted = MarkedOnEnglishPages(QStringLiteral("msg"));
  for (const std::function<void()>& command : commands) {
    QString shown = QStringLiteral("(no message)");
    ModalDriver driver;
    driver.Expect([&shown](QWidget* modal) {
      shown = ModalDriver::MessageText(modal);
      ModalDriver::PressEnter(modal);
    });
    driver.Start();
    command();
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(quoted.contains(shown)) << "not quoted in the help: " << shown.toStdString();
  }

  // The question about unsaved changes, and its buttons.
  SetExamplePlant();
  ModelSetup::AcceptDifferenceOrders(program->State().setup, "2", "3");
  ASSERT_TRUE(Document().SaveTo(file));
  MenuItem(program->Main(), "N5")->trigger();
  QString question;
  QStringList buttons;
  ModalDriver driver;
  driver.Expect([&](QWidget* modal) {
    question = ModalDriver::MessageText(modal);
    for (const QPushButton* button : modal->findChildren<QPushButton*>()) {
      buttons.append(button->text());
    }
    ModalDriver::PressEscape(modal);
  });
  driver.Start();
  EXPECT_FALSE(Document().MayDiscard());
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(HelpMarkup::Marked(QStringLiteral("ui-experiment.html"), QStringLiteral("question")),
            QStringList{question});
  ASSERT_EQ(buttons.size(), 3);
  const QString page = HelpTopics::Source(QStringLiteral("ui-experiment.html"));
  for (const QString& button : buttons) {
    SCOPED_TRACE(button.toStdString());
    EXPECT_TRUE(page.contains(QStringLiteral("“") + button + QStringLiteral("”")));
  }
}

}  // namespace
}  // namespace talvira
