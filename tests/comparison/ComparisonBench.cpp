// Times the comparison of all eight methods through the window program's code
// (offscreen): plant order 3, model R = 4, L = 3, N observations (argument,
// 1000000 by default), from the confirmed dialog to the comparison window
// painted. Prints wall time, peak memory and each method's row. With a second
// argument, a directory, it also saves pictures of the dialog and the window.

#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "AlphaPrompt.h"
#include "CompareDialog.h"
#include "ComparisonCommand.h"
#include "ExperimentState.h"
#include "Fonts.h"
#include "GammaPrompt.h"
#include "MethodComparisonWindow.h"
#include "MethodRunner.h"
#include "ObservationsPrompt.h"
#include "Order3Experiment.h"
#include "PlantDiscretisation.h"
#include "Real6.h"
#include "ResultsWindow.h"
#include "RunCommand.h"

int main(int argc, char** argv) {
  using namespace talvira;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Fonts::Install();
  const QString observations =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("1000000");
  const QString pictures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

  ExperimentState state;
  ExperimentSetup& setup = state.setup;
  DefineOrder3Experiment(setup);

  ObservationsPrompt observationsPrompt;
  ResultsWindow resultsWindow;
  GammaPrompt gammaPrompt;
  AlphaPrompt alphaPrompt;
  RunCommand command(state, observationsPrompt, resultsWindow, gammaPrompt, alphaPrompt);
  CompareDialog dialog;
  MethodComparisonWindow window;
  window.resize(1280, 1000);
  ComparisonCommand comparison(state, dialog, window, command, observationsPrompt, gammaPrompt,
                               alphaPrompt);
  // Nothing remembered from another run of the benchmark, nor kept for the user.
  const QTemporaryDir scratch;
  comparison.SetSettingsFile(scratch.filePath(QStringLiteral("settings.ini")));

  const char* coefficients[] = {"1000",   "1E-5", "0.01",   "1E-6",
                                "0.0005", "1E-6", "0.0005", "0.0001"};
  QElapsedTimer clock;
  double seconds = -1;
  bool progressSaved = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == &dialog && dialog.isVisible()) {
      for (int method = 0; method < 8; ++method) {
        dialog.CoefficientField(method)->setText(QString::fromLatin1(coefficients[method]));
      }
      dialog.ObservationsField()->setText(observations);
      dialog.SeedField()->setText(QStringLiteral("4242"));
      if (!pictures.isEmpty()) {
        dialog.grab().save(pictures + QStringLiteral("/compare-dialog.png"));
      }
      clock.start();  // the dialog is confirmed
      dialog.accept();
    } else if (modal != nullptr && modal->objectName() == QStringLiteral("ComparisonProgress") &&
               !pictures.isEmpty() && !progressSaved) {
      progressSaved = true;
      modal->grab().save(pictures + QStringLiteral("/comparison-progress.png"));
    } else if (modal == &window && window.isVisible()) {
      // Pending replots first, then the window as it is painted on the screen.
      QCoreApplication::processEvents();
      const QPixmap painted = window.grab();
      seconds = clock.nsecsElapsed() / 1e9;
      std::printf("painted %dx%d\n", painted.width(), painted.height());
      if (!pictures.isEmpty()) {
        painted.save(pictures + QStringLiteral("/comparison-window.png"));
        // And with the output error on its logarithmic scale.
        window.findChild<QCheckBox*>(QStringLiteral("OutputLogCheck"))->setChecked(true);
        QCoreApplication::processEvents();
        window.grab().save(pictures + QStringLiteral("/comparison-window-log.png"));
      }
      for (int row = 0; row < window.Table()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < window.Table()->columnCount(); ++column) {
          cells << window.Table()->item(row, column)->text();
        }
        std::printf("  %s\n", cells.join(QStringLiteral(" | ")).toLocal8Bit().constData());
      }
      window.accept();
    }
  });
  watch.start(0);

  int status = 0;
  QTimer::singleShot(0, &app, [&] {
    try {
      comparison.Execute();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "comparison failed: %s\n", error.what());
      status = 1;
    }
    QApplication::quit();
  });
  QApplication::exec();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
  std::printf(
      "comparison of 8 methods N=%s on %d threads: %.3f s, peak memory %.0f MB, "
      "process CPU time %.3f s\n",
      observations.toLocal8Bit().constData(), MethodRunner::DefaultThreadCount(), seconds,
      usage.ru_maxrss / 1024.0, cpu);
  return seconds < 0 ? 1 : status;
}
