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
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>
#include "AlphaPrompt.h"
#include "ChartViewBar.h"
#include "ExperimentState.h"
#include "Fonts.h"
#include "GammaPrompt.h"
#include "ObservationsPrompt.h"
#include "Order3Experiment.h"
#include "PlantDiscretisation.h"
#include "ProbeLanguage.h"
#include "Real6.h"
#include "ResultsWindow.h"
#include "RunCommand.h"

namespace {

using namespace talvira;

void Say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

class Probe : public QObject {
 public:
  Probe(ObservationsPrompt& observationsPrompt, ResultsWindow& resultsWindow,
        AlphaPrompt& alphaPrompt)
      : observationsPrompt_(observationsPrompt),
        resultsWindow_(resultsWindow),
        alphaPrompt_(alphaPrompt),
        input_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&input_, &QSocketNotifier::activated, this, &Probe::ReadLine);
    connect(&watch_, &QTimer::timeout, this, &Probe::Watch);
    watch_.start(20);
  }

 private:
  void Watch() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == &observationsPrompt_ || modal == &alphaPrompt_) {
      static_cast<QDialog*>(modal)->accept();  // the prompts were filled in beforehand
    } else if (modal == &resultsWindow_ && !ready_ && resultsWindow_.isVisible()) {
      ready_ = true;
      Say(QStringLiteral("READY"));
    }
  }

  void ReadLine() {
    std::string line;
    if (!std::getline(std::cin, line)) {
      input_.setEnabled(false);
      return;
    }
    const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
    QTimer::singleShot(0, this, [this, words] { Run(words); });
  }

  void Run(const QStringList& words) {
    const QString command = words.value(0);
    if (command == QLatin1String("page")) {
      resultsWindow_.Pages()->setCurrentIndex(words.value(1).toInt());
      Say(QStringLiteral("OK page"));
    } else if (command == QLatin1String("where")) {
      auto* button = resultsWindow_.findChild<QPushButton*>(words.value(1));
      if (button != nullptr && button->isVisible()) {
        const QPoint centre = button->mapToGlobal(button->rect().center());
        Say(QStringLiteral("WHERE %1 %2 %3").arg(words.value(1)).arg(centre.x()).arg(centre.y()));
      } else {
        Say(QStringLiteral("NOBUTTON ") + words.value(1));
      }
    } else if (command == QLatin1String("state")) {
      QTabBar* bar = resultsWindow_.Pages()->tabBar();
      int inView = 0;
      for (int i = 0; i < bar->count(); ++i) {
        if (bar->rect().contains(bar->tabRect(i))) ++inView;
      }
      int arrows = 0;
      for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
        if (arrow->isVisible()) ++arrows;
      }
      Say(QStringLiteral("STATE maximized=%1 width=%2 tabs=%3 tabsinview=%4 arrows=%5 current=%6")
              .arg(resultsWindow_.isMaximized())
              .arg(resultsWindow_.width())
              .arg(bar->count())
              .arg(inView)
              .arg(arrows)
              .arg(resultsWindow_.Pages()->currentIndex()));
    } else if (command == QLatin1String("errorscale")) {
      resultsWindow_.ViewBar()->ErrorScale()->setCurrentIndex(words.value(1).toInt());
      Say(QStringLiteral("OK errorscale"));
    } else if (command == QLatin1String("end")) {
      resultsWindow_.ViewBar()->EndButton()->click();
      Say(QStringLiteral("OK end"));
    } else if (command == QLatin1String("restore")) {
      resultsWindow_.showNormal();
      Say(QStringLiteral("OK restore"));
    } else {
      Say(QStringLiteral("UNKNOWN ") + command);
    }
  }

  ObservationsPrompt& observationsPrompt_;
  ResultsWindow& resultsWindow_;
  AlphaPrompt& alphaPrompt_;
  QSocketNotifier input_;
  QTimer watch_;
  bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Fonts::Install();
  const QStringList operands = InstallProbeLanguage();

  ExperimentState state;
  ExperimentSetup& setup = state.setup;
  DefineOrder3Experiment(setup);

  QWidget mainWindow;
  mainWindow.setWindowTitle(QStringLiteral("Talvira view probe"));
  mainWindow.showMaximized();
  ObservationsPrompt observationsPrompt(&mainWindow);
  ResultsWindow resultsWindow(&mainWindow);
  GammaPrompt gammaPrompt(&mainWindow);
  AlphaPrompt alphaPrompt(&mainWindow);
  observationsPrompt.ValueField()->setText(operands.value(0, QStringLiteral("20000")));
  alphaPrompt.ValueField()->setText(QStringLiteral("1000"));
  RunCommand command(state, observationsPrompt, resultsWindow, gammaPrompt, alphaPrompt);
  command.SetSeedSource([] { return 4242u; });
  Probe probe(observationsPrompt, resultsWindow, alphaPrompt);

  int status = 0;
  QTimer::singleShot(0, &app, [&] {
    try {
      command.Execute();
    } catch (const std::exception& error) {
      Say(QStringLiteral("ERROR ") + QString::fromUtf8(error.what()));
      status = 1;
    }
    Say(QStringLiteral("CLOSED"));
    QApplication::quit();
  });
  const int loop = QApplication::exec();
  return status != 0 ? status : loop;
}
