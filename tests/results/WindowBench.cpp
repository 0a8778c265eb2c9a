// Times one complete run through the window program's code on the offscreen
// platform: plant order 3, model R = 4, L = 3, least squares, N observations
// (argument, 1000000 by default), from the confirmed prompts to the results
// window painted. Prints wall time and the process's peak memory.

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "AlphaPrompt.h"
#include "ExperimentState.h"
#include "Fonts.h"
#include "GammaPrompt.h"
#include "ObservationsPrompt.h"
#include "PlantDiscretisation.h"
#include "Real6.h"
#include "ResultChart.h"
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

  // KO (T4 s + 1)(T5 s + 1)(T6 s + 1) / ((T1 s + 1)(T2 s + 1)(T3 s + 1)), dT = 0.1.
  ExperimentState state;
  ExperimentSetup& setup = state.setup;
  setup.PlantOrder = 3;
  setup.PlantGain = Real6::FromLongDouble(2);
  const long double constants[] = {1, 2, 3, 0.5L, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    setup.PlantTimeConstants[i] = Real6::FromLongDouble(constants[i - 1]);
  }
  setup.SamplingStep = 0.1;
  PlantDiscretisation::Discretise(setup);
  setup.ModelRightOrder = 4;
  setup.ModelLeftOrder = 3;
  setup.ModelParamCount = 7;
  setup.NoiseLevel = 0.01;

  ObservationsPrompt observationsPrompt;
  ResultsWindow resultsWindow;
  GammaPrompt gammaPrompt;
  AlphaPrompt alphaPrompt;
  observationsPrompt.ValueField()->setText(observations);
  alphaPrompt.ValueField()->setText(QStringLiteral("1000"));
  RunCommand command(state, observationsPrompt, resultsWindow, gammaPrompt, alphaPrompt);

  QElapsedTimer clock;
  double seconds = -1;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == &observationsPrompt) {
      observationsPrompt.accept();
    } else if (modal == &alphaPrompt) {
      clock.start();  // the last prompt is confirmed
      alphaPrompt.accept();
    } else if (modal == &resultsWindow && resultsWindow.isVisible()) {
      // Pending replots first, then the window as it is painted on the screen.
      QCoreApplication::processEvents();
      const QPixmap painted = resultsWindow.grab();
      seconds = clock.nsecsElapsed() / 1e9;
      std::printf("painted %dx%d\n", painted.width(), painted.height());
      resultsWindow.accept();
    }
  });
  watch.start(0);

  int status = 0;
  QTimer::singleShot(0, &app, [&] {
    try {
      command.Execute();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "run failed: %s\n", error.what());
      status = 1;
    }
    QApplication::quit();
  });
  QApplication::exec();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("window run N=%s: %.3f s, peak memory %.0f MB, final error %s\n",
              observations.toLocal8Bit().constData(), seconds, usage.ru_maxrss / 1024.0,
              resultsWindow.ErrorField()->text().toLocal8Bit().constData());
  return status;
}
