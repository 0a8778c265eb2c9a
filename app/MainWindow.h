#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "ExperimentState.h"

class QAction;
class QLabel;
class QMenu;

namespace talvira {

class ModelCommands;
class PlantCommand;
class NoiseLevelDialog;
class AboutWindow;
class HelpWindow;

// The main window: the menu of commands and the picture of the scheme.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(ExperimentState& state);
  ~MainWindow() override;

  // The windows are created after this one; they are handed over once they exist.
  void Attach(PlantCommand* plant, ModelCommands* model, NoiseLevelDialog* noise,
              AboutWindow* about);
  // "РЕШЕНИЕ" runs this; until it is set the item does nothing.
  void SetRunCommand(std::function<void()> run) { runCommand_ = std::move(run); }

  // The picture of the scheme; null until the window is first activated.
  QLabel* SchemePicture() const { return schemePicture_; }

  // The help window, made when help is first asked for (a menu item or F1 in
  // any window); null until then.
  HelpWindow* Help() const { return help_.get(); }
  void ShowHelp(const QString& page);

 protected:
  void changeEvent(QEvent* event) override;
  // F1: the help on the program's interface.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Handlers of the menu items.
  void definePlant();
  void selectWhiteNoise();
  void selectStepInput();
  void setNoiseLevel();
  void defineDifferenceEquation();
  void defineImpulseResponse();
  void setZeroInitialValues();
  void setGivenInitialValues();
  void selectRls();
  void selectStochasticApproximation();
  void selectKaczmarz();
  void selectGradientQuadratic();
  void selectGradientModulus();
  void selectSimplifiedQuadratic();
  void selectSimplifiedModulus();
  void selectSign();
  void runExperiment();
  void showAbout();
  void showAlgorithmsHelp();
  void showInterfaceHelp();
  void exitProgram();

  // First activation only: About, then the picture of the scheme.
  void showAboutAndPicture();

  void createActions();
  void createMenus();
  QAction* MakeAction(const char* name, const QString& caption, void (MainWindow::*handler)());
  void SelectMethod(std::uint8_t method);
  // Every command runs through here: a failure is shown and the program stays idle.
  void Command(const std::function<void()>& command);

  ExperimentState& state_;
  PlantCommand* plant_ = nullptr;
  ModelCommands* model_ = nullptr;
  NoiseLevelDialog* noise_ = nullptr;
  AboutWindow* about_ = nullptr;
  std::function<void()> runCommand_;
  // Menu items in menu order; their object names are the menu's historical
  // item names (N1..N27).
  QAction* plantAction_;
  QMenu* inputMenu_;
  QAction* whiteNoiseAction_;
  QAction* stepInputAction_;
  QAction* noiseLevelAction_;
  QMenu* modelFormMenu_;
  QAction* differenceEquationAction_;
  QAction* impulseResponseAction_;
  QMenu* initialValuesMenu_;
  QAction* zeroInitialValuesAction_;
  QAction* givenInitialValuesAction_;
  QMenu* methodMenu_;
  QAction* rlsAction_;
  QAction* stochasticApproximationAction_;
  QAction* kaczmarzAction_;
  QAction* gradientQuadraticAction_;
  QAction* gradientModulusAction_;
  QAction* simplifiedQuadraticAction_;
  QAction* simplifiedModulusAction_;
  QAction* signAction_;
  QAction* blankMethodAction_;
  QAction* runAction_;
  QMenu* helpMenu_;
  QAction* aboutAction_;
  QAction* algorithmsHelpAction_;
  QAction* interfaceHelpAction_;
  QAction* exitAction_;
  QLabel* schemePicture_ = nullptr;
  // A window of its own, without a parent: the dialogs, modal to this window,
  // do not block it.
  std::unique_ptr<HelpWindow> help_;
  bool activated_ = false;
};

}  // namespace talvira
