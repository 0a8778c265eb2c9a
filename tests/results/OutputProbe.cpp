// A results window after a short run with a fixed seed, driven line by line
// from standard input, for the X11 checks of x11_output.sh (the real X
// clipboard, printing to a CUPS queue). Commands:
//   page N          select page N of Pages
//   click NAME      click the button with that object name (Button2, PrintButton3, ...)
//   where NAME      print "WHERE NAME x y" (the button's centre on the screen)
//   save PAGE PATH  save a bitmap of the chart of page PAGE (0 = TransientChart)
//   state           print "STATE visible=.. pages=.. maximized=.. current=.."
//   orientation     print "ORIENTATION portrait" or "ORIENTATION landscape" (the printer's)
//   dismiss         close the message box that is open
//   close           close the results window; the program then ends
// The program prints "READY" once the results window is shown and "MESSAGE
// <text>" when a message box appears.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>
#include "AlphaPrompt.h"
#include "ChartClipboard.h"
#include "ExperimentState.h"
#include "Fonts.h"
#include "GammaPrompt.h"
#include "ObservationsPrompt.h"
#include "PlantDiscretisation.h"
#include "ProbeLanguage.h"
#include "ResultChart.h"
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
    } else if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box != box_) {
      box_ = box;
      Say(QStringLiteral("MESSAGE ") + box->text());
    }
    // A later box may be created where the last one was.
    if (qobject_cast<QMessageBox*>(modal) == nullptr) box_ = nullptr;
  }

  void ReadLine() {
    std::string line;
    if (!std::getline(std::cin, line)) {
      input_.setEnabled(false);
      return;
    }
    const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
    const QString command = words.value(0);
    // Deferred, so that a click that opens a message box does not hold up
    // the reading of the next command.
    QTimer::singleShot(0, this, [this, command, words] { Run(command, words); });
  }

  QPushButton* Button(const QString& name) const {
    return resultsWindow_.findChild<QPushButton*>(name);
  }

  void Run(const QString& command, const QStringList& words) {
    if (command == QLatin1String("page")) {
      resultsWindow_.Pages()->setCurrentIndex(words.value(1).toInt());
      Say(QStringLiteral("OK page"));
    } else if (command == QLatin1String("click")) {
      if (QPushButton* button = Button(words.value(1))) {
        button->click();
        Say(QStringLiteral("DONE ") + words.value(1));
      } else {
        Say(QStringLiteral("NOBUTTON ") + words.value(1));
      }
    } else if (command == QLatin1String("where")) {
      if (QPushButton* button = Button(words.value(1))) {
        const QPoint centre = button->mapToGlobal(button->rect().center());
        Say(QStringLiteral("WHERE %1 %2 %3").arg(words.value(1)).arg(centre.x()).arg(centre.y()));
      } else {
        Say(QStringLiteral("NOBUTTON ") + words.value(1));
      }
    } else if (command == QLatin1String("save")) {
      const int page = words.value(1).toInt();
      ResultChart* chart =
          page == 0 ? resultsWindow_.TransientChart() : resultsWindow_.ParameterChart(page);
      const bool saved = chart != nullptr && ChartClipboard::Bitmap(*chart).save(words.value(2));
      Say(saved ? QStringLiteral("OK save") : QStringLiteral("FAILED save"));
    } else if (command == QLatin1String("state")) {
      Say(QStringLiteral("STATE visible=%1 pages=%2 maximized=%3 current=%4")
              .arg(resultsWindow_.isVisible())
              .arg(resultsWindow_.Pages()->count())
              .arg(resultsWindow_.isMaximized())
              .arg(resultsWindow_.Pages()->currentIndex()));
    } else if (command == QLatin1String("orientation")) {
      const bool landscape =
          resultsWindow_.Printer().Printer().pageLayout().orientation() == QPageLayout::Landscape;
      Say(QStringLiteral("ORIENTATION ") +
          (landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")));
    } else if (command == QLatin1String("dismiss")) {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->accept();
      }
      Say(QStringLiteral("OK dismiss"));
    } else if (command == QLatin1String("close")) {
      resultsWindow_.CloseButton()->click();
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
  QMessageBox* box_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Fonts::Install();
  InstallProbeLanguage();

  // 1/(s + 1) at dT = 0.1, a model of the same structure, least squares.
  ExperimentState state;
  ExperimentSetup& setup = state.setup;
  setup.PlantOrder = 1;
  setup.PlantGain = Real6::FromLongDouble(1);
  setup.PlantTimeConstants[1] = Real6::FromLongDouble(1);
  setup.SamplingStep = 0.1;
  PlantDiscretisation::Discretise(setup);
  setup.ModelRightOrder = 2;
  setup.ModelLeftOrder = 1;
  setup.ModelParamCount = 3;

  // A stand-in for the main window, the owner of the dialogs in the program.
  QWidget mainWindow;
  mainWindow.setWindowTitle(QStringLiteral("Talvira probe"));
  mainWindow.showMaximized();
  ObservationsPrompt observationsPrompt(&mainWindow);
  ResultsWindow resultsWindow(&mainWindow);
  GammaPrompt gammaPrompt(&mainWindow);
  AlphaPrompt alphaPrompt(&mainWindow);
  observationsPrompt.ValueField()->setText(QStringLiteral("300"));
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
