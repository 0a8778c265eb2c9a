/*
 * Builds and wires the whole program. The main window comes first, then every dialog with it as
 * parent, then the commands, which hold the shared ExperimentState and the dialogs, and last the
 * document with the fields whose texts it keeps. Optional seed and settings-file overrides are
 * then passed on, and the commands and dialogs are attached to the main window. The destructor
 * clears the window's run and compare closures, because those call into members that are destroyed
 * before the window.
 */
#include "Program.h"

namespace talvira {

Program::Program() : Program(Options()) {}

// The initialisers follow declaration order, which is the order of construction. state_ exists
// before mainWindow_ takes a reference to it, and each dialog exists before a command or the
// document takes it.
Program::Program(const Options& options)
    : mainWindow_(state_),
      plantOrderDialog_(&mainWindow_),
      plantParametersDialog_(&mainWindow_),
      plantCoefficientsDialog_(&mainWindow_),
      modelOrdersDialog_(&mainWindow_),
      initialValuesDialog_(&mainWindow_),
      observationsPrompt_(&mainWindow_),
      resultsWindow_(&mainWindow_),
      gammaPrompt_(&mainWindow_),
      impulseSamplesDialog_(&mainWindow_),
      alphaPrompt_(&mainWindow_),
      noiseLevelDialog_(&mainWindow_),
      aboutWindow_(&mainWindow_),
      compareDialog_(&mainWindow_),
      comparisonWindow_(&mainWindow_),
      plantChangesDialog_(&mainWindow_),
      lambdaPrompt_(&mainWindow_),
      traceLimitPrompt_(&mainWindow_),
      driftVariancePrompt_(&mainWindow_),
      noiseVariancePrompt_(&mainWindow_),
      plantCommand_(state_.setup, plantOrderDialog_, plantParametersDialog_,
                    plantCoefficientsDialog_),
      modelCommands_(state_.setup, modelOrdersDialog_, impulseSamplesDialog_, initialValuesDialog_),
      runCommand_(state_, observationsPrompt_, resultsWindow_, gammaPrompt_, alphaPrompt_),
      comparisonCommand_(state_, compareDialog_, comparisonWindow_, runCommand_,
                         observationsPrompt_, gammaPrompt_, alphaPrompt_),
      document_(state_,
                {plantOrderDialog_.ValueField(), modelOrdersDialog_.LeftOrderField(),
                 modelOrdersDialog_.RightOrderField(), impulseSamplesDialog_.ValueField(),
                 noiseLevelDialog_.ValueField(), observationsPrompt_.ValueField(),
                 gammaPrompt_.ValueField(), alphaPrompt_.ValueField()},
                &mainWindow_) {
  // Given only when set, so otherwise the run command keeps its own source.
  if (options.seedSource) {
    runCommand_.SetSeedSource(options.seedSource);
  }
  // These three get the file only when it is non-empty, while the two picture savers below always
  // get it, empty or not.
  if (!options.settingsFile.isEmpty()) {
    document_.SetSettingsFile(options.settingsFile);
    mainWindow_.SetSettingsFile(options.settingsFile);
    comparisonCommand_.SetSettingsFile(options.settingsFile);
  }
  resultsWindow_.PictureSaver().SetSettingsFile(options.settingsFile);
  comparisonWindow_.PictureSaver().SetSettingsFile(options.settingsFile);
  runCommand_.AttachTrackingPrompts(
      {lambdaPrompt_, traceLimitPrompt_, driftVariancePrompt_, noiseVariancePrompt_});
  mainWindow_.Attach(&plantCommand_, &modelCommands_, &noiseLevelDialog_, &aboutWindow_);
  // The closures capture this and call the commands held by this object.
  mainWindow_.SetRunCommand([this] { runCommand_.Execute(); });
  mainWindow_.SetCompareCommand([this] { comparisonCommand_.Execute(); });
  mainWindow_.AttachExperiment(&document_);
  // Must follow AttachExperiment: it adds its item to the experiment menu that AttachExperiment
  // creates.
  mainWindow_.AttachPlantChanges(&plantChangesDialog_);
}

// The main window outlives the commands (it was created first): it lets go
// of them before they go.
Program::~Program() {
  mainWindow_.SetRunCommand(nullptr);
  mainWindow_.SetCompareCommand(nullptr);
}

void Program::OpenAtStart(const QString& path) {
  mainWindow_.SetStartExperiment(path);
}

void Program::Show() {
  mainWindow_.showMaximized();
}

}  // namespace talvira
