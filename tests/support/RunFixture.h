#pragma once

// The run command with its windows and a fixed seed, and helpers that
// answer its dialogs through ModalDriver.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdint>
#include <functional>

#include "AlphaPrompt.h"
#include "DriftVariancePrompt.h"
#include "ErrorBox.h"
#include "ExperimentState.h"
#include "GammaPrompt.h"
#include "LambdaPrompt.h"
#include "ModalDriver.h"
#include "NoiseVariancePrompt.h"
#include "ObservationsPrompt.h"
#include "PlantDiscretisation.h"
#include "Real6.h"
#include "ResultsWindow.h"
#include "RunCommand.h"
#include "TraceLimitPrompt.h"

namespace talvira {

class RunFixture : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kSeed = 12345;

  RunFixture() {
    // The results window is the only window of these tests: closing it must
    // not end the application, as it would not with the main window open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    command.SetSeedSource([] { return kSeed; });
    command.AttachTrackingPrompts(
        {lambdaPrompt, traceLimitPrompt, driftVariancePrompt, noiseVariancePrompt});
  }

  // 1/(T1 s + 1) with gain 1, sampled at dT by the bilinear substitution.
  void DefineFirstOrderPlant(double t1 = 1, double dT = 0.1) {
    ExperimentSetup& setup = state.setup;
    setup.PlantOrder = 1;
    setup.PlantGain = Real6::FromLongDouble(1);
    setup.PlantTimeConstants[1] = Real6::FromLongDouble(t1);
    setup.PlantTimeConstants[2] = Real6::FromLongDouble(0);
    setup.SamplingStep = dT;
    PlantDiscretisation::Discretise(setup);
  }

  // KO / ((s + 1)(2 s + 1)), dT = 0.1.
  void DefineSecondOrderPlant() {
    ExperimentSetup& setup = state.setup;
    setup.PlantOrder = 2;
    setup.PlantGain = Real6::FromLongDouble(1);
    setup.PlantTimeConstants[1] = Real6::FromLongDouble(1);
    setup.PlantTimeConstants[2] = Real6::FromLongDouble(2);
    setup.PlantTimeConstants[3] = Real6::FromLongDouble(0);
    setup.PlantTimeConstants[4] = Real6::FromLongDouble(0);
    setup.SamplingStep = 0.1;
    PlantDiscretisation::Discretise(setup);
  }

  void SetModel(int right, int left) {
    state.setup.ModelRightOrder = right;
    state.setup.ModelLeftOrder = left;
    state.setup.ModelParamCount = right + left;
  }

  // Answers: type text into ValueField() and confirm with Enter.
  static ModalDriver::Action Answer(const QString& text) {
    return [text](QWidget* modal) {
      ModalDriver::TypeInto(modal, QStringLiteral("Edit1"), text);
      ModalDriver::PressEnter(modal);
    };
  }
  static ModalDriver::Action Cancel() {
    return [](QWidget* modal) { ModalDriver::ClickButton(modal, QStringLiteral("Cancel")); };
  }
  // Runs the inspection while the results window is open, then closes it.
  // Inspections use EXPECT only, so that the window is always closed.
  ModalDriver::Action InspectResults(std::function<void()> inspect) {
    return [this, inspect](QWidget* modal) {
      EXPECT_EQ(modal, &resultsWindow);
      inspect();
      ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
    };
  }
  static ModalDriver::Action ReadMessage(QString* text) {
    return [text](QWidget* modal) {
      *text = ModalDriver::MessageText(modal);
      ModalDriver::PressEnter(modal);
    };
  }

  // The command as the menu runs it: an error ends up in the error box.
  bool ExecuteGuarded() {
    return ErrorBox::Guard(nullptr, [this] { command.Execute(); });
  }

  int PageCount() const { return resultsWindow.Pages()->count(); }

  ExperimentState state;
  ObservationsPrompt observationsPrompt;
  ResultsWindow resultsWindow;
  GammaPrompt gammaPrompt;
  AlphaPrompt alphaPrompt;
  LambdaPrompt lambdaPrompt;
  TraceLimitPrompt traceLimitPrompt;
  DriftVariancePrompt driftVariancePrompt;
  NoiseVariancePrompt noiseVariancePrompt;
  RunCommand command{state, observationsPrompt, resultsWindow, gammaPrompt, alphaPrompt};
};

}  // namespace talvira
