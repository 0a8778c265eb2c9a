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
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include "ChartClipboard.h"
#include "ExperimentState.h"
#include "Fonts.h"
#include "PlantDiscretisation.h"
#include "ProbeLanguage.h"
#include "ProbeSession.h"
#include "Real6.h"
#include "ResultChart.h"
#include "ResultsWindow.h"

namespace {

using namespace talvira;

void Run(ResultsWindow& resultsWindow, const QStringList& words) {
  const auto Say = ProbeSession::Say;
  const QString command = words.value(0);
  if (command == QLatin1String("page")) {
    resultsWindow.Pages()->setCurrentIndex(words.value(1).toInt());
    Say(QStringLiteral("OK page"));
  } else if (command == QLatin1String("click")) {
    if (QPushButton* button = resultsWindow.findChild<QPushButton*>(words.value(1))) {
      button->click();
      Say(QStringLiteral("DONE ") + words.value(1));
    } else {
      Say(QStringLiteral("NOBUTTON ") + words.value(1));
    }
  } else if (command == QLatin1String("where")) {
    if (QPushButton* button = resultsWindow.findChild<QPushButton*>(words.value(1))) {
      const QPoint centre = button->mapToGlobal(button->rect().center());
      Say(QStringLiteral("WHERE %1 %2 %3").arg(words.value(1)).arg(centre.x()).arg(centre.y()));
    } else {
      Say(QStringLiteral("NOBUTTON ") + words.value(1));
    }
  } else if (command == QLatin1String("save")) {
    const int page = words.value(1).toInt();
    ResultChart* chart =
        page == 0 ? resultsWindow.TransientChart() : resultsWindow.ParameterChart(page);
    const bool saved = chart != nullptr && ChartClipboard::Bitmap(*chart).save(words.value(2));
    Say(saved ? QStringLiteral("OK save") : QStringLiteral("FAILED save"));
  } else if (command == QLatin1String("state")) {
    Say(QStringLiteral("STATE visible=%1 pages=%2 maximized=%3 current=%4")
            .arg(resultsWindow.isVisible())
            .arg(resultsWindow.Pages()->count())
            .arg(resultsWindow.isMaximized())
            .arg(resultsWindow.Pages()->currentIndex()));
  } else if (command == QLatin1String("orientation")) {
    const bool landscape =
        resultsWindow.Printer().Printer().pageLayout().orientation() == QPageLayout::Landscape;
    Say(QStringLiteral("ORIENTATION ") +
        (landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")));
  } else if (command == QLatin1String("dismiss")) {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->accept();
    }
    Say(QStringLiteral("OK dismiss"));
  } else if (command == QLatin1String("close")) {
    resultsWindow.CloseButton()->click();
  } else {
    Say(QStringLiteral("UNKNOWN ") + command);
  }
}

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

  ProbeSession session(state, QStringLiteral("Talvira probe"), QStringLiteral("300"));
  session.SetCommands([&session](const QStringList& words) { Run(session.Results(), words); });
  // Each message box once: a later box may be created where the last one was.
  QMessageBox* reported = nullptr;
  session.SetModalWatch([&reported](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr && box != reported) {
      ProbeSession::Say(QStringLiteral("MESSAGE ") + box->text());
    }
    reported = box;
  });
  return session.Exec();
}
