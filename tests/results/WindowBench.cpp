// Times one complete run through the window program's code on the offscreen
// platform: plant order 3, model R = 4, L = 3, least squares, N observations
// (argument, 1000000 by default), from the confirmed prompts to the results
// window painted. Prints wall time and the process's peak memory. Then, at
// the size of a maximised window on a 1280 x 1024 screen, the time of each
// repaint while the charts are panned and zoomed over all their points.

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AlphaPrompt.h"
#include "ChartViewBar.h"
#include "ExperimentState.h"
#include "Fonts.h"
#include "GammaPrompt.h"
#include "ObservationsPrompt.h"
#include "Order3Experiment.h"
#include "PlantDiscretisation.h"
#include "Real6.h"
#include "ResultChart.h"
#include "ResultsWindow.h"
#include "RunCommand.h"

namespace {

using talvira::ResultChart;

// Processor time of this thread: on a busy machine the wall time of a repaint
// also counts the time other processes held the processor.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Replots the chart through a sequence of views as a user pans and zooms it,
// and prints the slowest and the median repaint.
void TimePanAndZoom(const char* name, ResultChart& chart) {
  std::vector<double> milliseconds;
  std::vector<double> processor;
  double slowest = 0;
  QCPRange slowestView;
  QElapsedTimer clock;
  auto repaint = [&] {
    clock.start();
    const double start = ThreadMilliseconds();
    chart.replot(QCustomPlot::rpImmediateRefresh);
    processor.push_back(ThreadMilliseconds() - start);
    milliseconds.push_back(clock.nsecsElapsed() / 1e6);
    if (milliseconds.back() > slowest) {
      slowest = milliseconds.back();
      slowestView = chart.xAxis->range();
    }
  };
  chart.ShowWholeRun();
  repaint();
  // Wheel steps in towards the middle, then out again.
  for (int step = 0; step < 8; ++step) {
    chart.xAxis->scaleRange(0.5, chart.xAxis->range().center());
    repaint();
  }
  for (int step = 0; step < 8; ++step) {
    chart.xAxis->scaleRange(2, chart.xAxis->range().center());
    repaint();
  }
  // Dragging across the whole run in twenty steps, then back.
  chart.xAxis->scaleRange(0.25, chart.xAxis->range().center());
  const double stride = chart.xAxis->range().size() / 5;
  for (int step = 0; step < 20; ++step) {
    chart.xAxis->moveRange(step < 10 ? stride : -stride);
    chart.yAxis->moveRange(chart.yAxis->range().size() * (step % 2 == 0 ? 0.05 : -0.05));
    repaint();
  }
  chart.ShowRunEnd();
  repaint();
  chart.ShowOpeningView();
  repaint();
  std::sort(milliseconds.begin(), milliseconds.end());
  std::sort(processor.begin(), processor.end());
  std::printf(
      "repaint %-26s %dx%d, %zu views: wall slowest %.1f ms (iterations %.0f..%.0f), median "
      "%.1f ms; processor slowest %.1f ms, median %.1f ms\n",
      name, chart.width(), chart.height(), milliseconds.size(), milliseconds.back(),
      slowestView.lower, slowestView.upper, milliseconds[milliseconds.size() / 2], processor.back(),
      processor[processor.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvira;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Fonts::Install();
  const QString observations =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("1000000");

  ExperimentState state;
  ExperimentSetup& setup = state.setup;
  DefineOrder3Experiment(setup);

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
      watch.stop();
      // As maximised on 1280 x 1024 (the offscreen screen is smaller).
      resultsWindow.setWindowState(Qt::WindowNoState);
      resultsWindow.resize(1270, 950);
      QCoreApplication::processEvents();
      TimePanAndZoom("transient (3 series)", *resultsWindow.TransientChart());
      resultsWindow.ViewBar()->ErrorScale()->setCurrentIndex(2);
      TimePanAndZoom("transient, log |e| axis", *resultsWindow.TransientChart());
      resultsWindow.Pages()->setCurrentIndex(1);
      TimePanAndZoom("TETA[1] (2 series)", *resultsWindow.ParameterChart(1));
      resultsWindow.Pages()->setCurrentIndex(resultsWindow.ParameterCount() + 2);
      TimePanAndZoom("convergence (log axis)", *resultsWindow.ConvergenceChart());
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
