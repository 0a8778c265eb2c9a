/*
 * Runs one run of the run command inside the Qt event loop and speaks a line protocol over
 * standard input and output. A socket notifier on standard input reads each line, splits it at
 * spaces and passes it to the command callback on a later turn of the loop. A 20 ms timer polls
 * the active modal window: it accepts the two prefilled prompts, prints READY once the results
 * window is shown, and hands any other window to the modal watch. Exec queues the command itself,
 * so it starts only once the loop runs; when it returns, CLOSED is printed and the loop quits.
 */
#include "ProbeSession.h"

#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace talvira {

void ProbeSession::Say(const QString& line) {
  // Flushed at once so that a reader at the other end of a pipe gets each line as soon as it is
  // said.
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

ProbeSession::ProbeSession(ExperimentState& state, const QString& title,
                           const QString& observations)
    : observationsPrompt_(&mainWindow_),
      resultsWindow_(&mainWindow_),
      gammaPrompt_(&mainWindow_),
      alphaPrompt_(&mainWindow_),
      command_(state, observationsPrompt_, resultsWindow_, gammaPrompt_, alphaPrompt_),
      input_(STDIN_FILENO, QSocketNotifier::Read) {
  mainWindow_.setWindowTitle(title);
  mainWindow_.showMaximized();
  observationsPrompt_.ValueField()->setText(observations);
  alphaPrompt_.ValueField()->setText(QStringLiteral("1000"));
  // A fixed seed makes every probe run give the same results.
  command_.SetSeedSource([] { return 4242u; });
  connect(&input_, &QSocketNotifier::activated, this, &ProbeSession::ReadLine);
  connect(&watch_, &QTimer::timeout, this, &ProbeSession::Watch);
  watch_.start(20);
}

void ProbeSession::SetCommands(std::function<void(const QStringList& words)> commands) {
  commands_ = std::move(commands);
}

void ProbeSession::SetModalWatch(std::function<void(QWidget* modal)> watch) {
  modalWatch_ = std::move(watch);
}

void ProbeSession::Watch() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == &observationsPrompt_ || modal == &alphaPrompt_) {
    static_cast<QDialog*>(modal)->accept();  // the prompts were filled in beforehand
    return;
  }
  // ready_ keeps READY to a single line per session.
  if (modal == &resultsWindow_ && !ready_ && resultsWindow_.isVisible()) {
    ready_ = true;
    Say(QStringLiteral("READY"));
    return;
  }
  if (modalWatch_) modalWatch_(modal);
}

void ProbeSession::ReadLine() {
  std::string line;
  // At end of input the notifier is switched off, so that it stops signalling a readable
  // descriptor that has nothing left to read.
  if (!std::getline(std::cin, line)) {
    input_.setEnabled(false);
    return;
  }
  const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
  QTimer::singleShot(0, this, [this, words] {
    if (commands_) commands_(words);
  });
}

int ProbeSession::Exec() {
  int status = 0;
  QTimer::singleShot(0, this, [this, &status] {
    try {
      command_.Execute();
    } catch (const std::exception& error) {
      Say(QStringLiteral("ERROR ") + QString::fromUtf8(error.what()));
      status = 1;
    }
    Say(QStringLiteral("CLOSED"));
    QApplication::quit();
  });
  const int loop = QApplication::exec();
  // A failed run's status of 1 takes precedence over the loop's own result.
  return status != 0 ? status : loop;
}

}  // namespace talvira
