// A results window after a run of an order-3 plant, driven line by line from
// standard input, for x11_results_view.sh (maximised layout on a real X
// server, the table copy through the X clipboard, Enter). Commands:
//   page N        select page N of Pages
//   where NAME    print "WHERE NAME x y", the centre on the screen of the
//                 button with that object name
//   state         print "STATE maximized=.. width=.. tabs=.. tabsinview=..
//                 arrows=.. current=.."
//   restore       show the window at its restored size
//   errorscale N  choose entry N of the view bar's error scale
//   end           turn the current page's chart to the last 1000 iterations
// The program prints "READY" once the results window is shown and "CLOSED"
// when it has been closed. Arguments: [--lang CODE] [observations].

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "ChartViewBar.h"
#include "ExperimentState.h"
#include "Fonts.h"
#include "Order3Experiment.h"
#include "ProbeLanguage.h"
#include "ProbeSession.h"
#include "ResultsWindow.h"

namespace {

using namespace talvira;

void Run(ResultsWindow& resultsWindow, const QStringList& words) {
  const auto Say = ProbeSession::Say;
  const QString command = words.value(0);
  if (command == QLatin1String("page")) {
    resultsWindow.Pages()->setCurrentIndex(words.value(1).toInt());
    Say(QStringLiteral("OK page"));
  } else if (command == QLatin1String("where")) {
    auto* button = resultsWindow.findChild<QPushButton*>(words.value(1));
    if (button != nullptr && button->isVisible()) {
      const QPoint centre = button->mapToGlobal(button->rect().center());
      Say(QStringLiteral("WHERE %1 %2 %3").arg(words.value(1)).arg(centre.x()).arg(centre.y()));
    } else {
      Say(QStringLiteral("NOBUTTON ") + words.value(1));
    }
  } else if (command == QLatin1String("state")) {
    QTabBar* bar = resultsWindow.Pages()->tabBar();
    int inView = 0;
    for (int i = 0; i < bar->count(); ++i) {
      if (bar->rect().contains(bar->tabRect(i))) ++inView;
    }
    int arrows = 0;
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
      if (arrow->isVisible()) ++arrows;
    }
    Say(QStringLiteral("STATE maximized=%1 width=%2 tabs=%3 tabsinview=%4 arrows=%5 current=%6")
            .arg(resultsWindow.isMaximized())
            .arg(resultsWindow.width())
            .arg(bar->count())
            .arg(inView)
            .arg(arrows)
            .arg(resultsWindow.Pages()->currentIndex()));
  } else if (command == QLatin1String("errorscale")) {
    resultsWindow.ViewBar()->ErrorScale()->setCurrentIndex(words.value(1).toInt());
    Say(QStringLiteral("OK errorscale"));
  } else if (command == QLatin1String("end")) {
    resultsWindow.ViewBar()->EndButton()->click();
    Say(QStringLiteral("OK end"));
  } else if (command == QLatin1String("restore")) {
    resultsWindow.showNormal();
    Say(QStringLiteral("OK restore"));
  } else {
    Say(QStringLiteral("UNKNOWN ") + command);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Fonts::Install();
  const QStringList operands = InstallProbeLanguage();

  ExperimentState state;
  DefineOrder3Experiment(state.setup);

  ProbeSession session(state, QStringLiteral("Talvira view probe"),
                       operands.value(0, QStringLiteral("20000")));
  session.SetCommands([&session](const QStringList& words) { Run(session.Results(), words); });
  return session.Exec();
}
