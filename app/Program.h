#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "AboutWindow.h"
#include "AlphaPrompt.h"
#include "CompareDialog.h"
#include "ComparisonCommand.h"
#include "DriftVariancePrompt.h"
#include "ExperimentDocument.h"
#include "ExperimentState.h"
#include "GammaPrompt.h"
#include "ImpulseSamplesDialog.h"
#include "InitialValuesDialog.h"
#include "LambdaPrompt.h"
#include "MainWindow.h"
#include "MethodComparisonWindow.h"
#include "ModelCommands.h"
#include "ModelOrdersDialog.h"
#include "NoiseLevelDialog.h"
#include "NoiseVariancePrompt.h"
#include "ObservationsPrompt.h"
#include "PlantChangesDialog.h"
#include "PlantCoefficientsDialog.h"
#include "PlantCommand.h"
#include "PlantOrderDialog.h"
#include "PlantParametersDialog.h"
#include "ResultsWindow.h"
#include "RunCommand.h"
#include "TraceLimitPrompt.h"

namespace talvira {

// The whole program: the experiment state, every window and every command,
// created once, hidden, in the designed order, connected, and kept until the
// program ends. The start (main) and the tests build the program only through
// this class. The language must be installed before: each window takes its
// texts when it is built.
class Program {
 public:
  struct Options {
    // Where the recent experiments, the help window's geometry and the
    // comparison's choices are kept;
    // empty: the user's settings.
    QString settingsFile;
    // Where a run's random generator is seeded from; empty: the clock.
    std::function<std::uint32_t()> seedSource;
  };

  Program();
  explicit Program(const Options& options);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // An experiment file to open once the About window has been closed.
  void OpenAtStart(const QString& path);
  // Shows the main window as the program starts: maximised.
  void Show();

  ExperimentState& State() { return state_; }
  MainWindow& Main() { return mainWindow_; }
  PlantOrderDialog& PlantOrder() { return plantOrderDialog_; }
  PlantParametersDialog& PlantParameters() { return plantParametersDialog_; }
  PlantCoefficientsDialog& PlantCoefficients() { return plantCoefficientsDialog_; }
  ModelOrdersDialog& ModelOrders() { return modelOrdersDialog_; }
  InitialValuesDialog& InitialValues() { return initialValuesDialog_; }
  ObservationsPrompt& Observations() { return observationsPrompt_; }
  ResultsWindow& Results() { return resultsWindow_; }
  GammaPrompt& Gamma() { return gammaPrompt_; }
  ImpulseSamplesDialog& ImpulseSamples() { return impulseSamplesDialog_; }
  AlphaPrompt& Alpha() { return alphaPrompt_; }
  NoiseLevelDialog& NoiseLevel() { return noiseLevelDialog_; }
  AboutWindow& About() { return aboutWindow_; }
  CompareDialog& Compare() { return compareDialog_; }
  MethodComparisonWindow& ComparisonWindow() { return comparisonWindow_; }
  PlantCommand& Plant() { return plantCommand_; }
  ModelCommands& Model() { return modelCommands_; }
  RunCommand& Run() { return runCommand_; }
  ComparisonCommand& Comparison() { return comparisonCommand_; }
  ExperimentDocument& Document() { return document_; }
  PlantChangesDialog& PlantChanges() { return plantChangesDialog_; }
  LambdaPrompt& Lambda() { return lambdaPrompt_; }
  TraceLimitPrompt& TraceLimit() { return traceLimitPrompt_; }
  DriftVariancePrompt& DriftVariance() { return driftVariancePrompt_; }
  NoiseVariancePrompt& NoiseVariance() { return noiseVariancePrompt_; }

 private:
  // Zero at start, kept until the program ends.
  ExperimentState state_;
  // Their object names (Form1..Form14, and Edit1, BitBtn1, N1.. inside) are
  // the program's historical widget names, kept for UI automation and style
  // sheets.
  MainWindow mainWindow_;
  PlantOrderDialog plantOrderDialog_;
  PlantParametersDialog plantParametersDialog_;
  PlantCoefficientsDialog plantCoefficientsDialog_;
  ModelOrdersDialog modelOrdersDialog_;
  InitialValuesDialog initialValuesDialog_;
  ObservationsPrompt observationsPrompt_;
  ResultsWindow resultsWindow_;
  GammaPrompt gammaPrompt_;
  ImpulseSamplesDialog impulseSamplesDialog_;
  AlphaPrompt alphaPrompt_;
  NoiseLevelDialog noiseLevelDialog_;
  AboutWindow aboutWindow_;
  CompareDialog compareDialog_;
  MethodComparisonWindow comparisonWindow_;
  // Windows added after the designed ones.
  PlantChangesDialog plantChangesDialog_;
  LambdaPrompt lambdaPrompt_;
  TraceLimitPrompt traceLimitPrompt_;
  DriftVariancePrompt driftVariancePrompt_;
  NoiseVariancePrompt noiseVariancePrompt_;

  PlantCommand plantCommand_;
  ModelCommands modelCommands_;
  RunCommand runCommand_;
  ComparisonCommand comparisonCommand_;
  ExperimentDocument document_;
};

}  // namespace talvira
