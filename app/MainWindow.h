#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "ExperimentState.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QLabel;
class QMenu;

namespace talvira {

class ModelCommands;
class PlantCommand;
class NoiseLevelDialog;
class AboutWindow;
class ExperimentDocument;
class HelpWindow;
class PlantChangesDialog;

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
  // "СРАВНИТЬ МЕТОДЫ…" runs this; until it is set the item does nothing.
  void SetCompareCommand(std::function<void()> compare) { compareCommand_ = std::move(compare); }

  // The picture of the scheme; null until the window is first activated.
  QLabel* SchemePicture() const { return schemePicture_; }

  // Opening and saving experiments; its menu comes after the designed ones.
  void AttachExperiment(ExperimentDocument* document);
  // "Изменения объекта во времени…", at the end of the experiment menu.
  void AttachPlantChanges(PlantChangesDialog* dialog);
  // An experiment file to open at start, after the About window.
  void SetStartExperiment(const QString& path) { startExperiment_ = path; }
  // The status line: the experiment in force, and its file.
  QLabel* StatusLine() const { return statusLine_; }
  QLabel* StatusFile() const { return statusFile_; }

  // The help window, made when help is first asked for (a menu item or F1 in
  // any window); null until then.
  HelpWindow* Help() const { return help_.get(); }
  void ShowHelp(const QString& page);
  // Where the help window keeps its geometry; empty: the user's settings.
  void SetSettingsFile(const QString& path) { settingsFile_ = path; }

 protected:
  void changeEvent(QEvent* event) override;
  // F1: the help on the program's interface.
  void keyPressEvent(QKeyEvent* event) override;
  // Asks about unsaved changes of an opened or saved experiment.
  void closeEvent(QCloseEvent* event) override;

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
  void selectMethod(QAction* item);
  void runExperiment();
  void compareMethods();
  void showAbout();
  void showAlgorithmsHelp();
  void showInterfaceHelp();
  void exitProgram();

  // First activation only: About, then the picture of the scheme.
  void showAboutAndPicture();

  void createActions();
  void createMenus();
  QAction* MakeAction(const char* name, const QString& caption, void (MainWindow::*handler)());
  // Every command runs through here: a failure is shown and the program stays idle.
  void Command(const std::function<void()>& command);

  // The experiment in force: status line, file menu, recent files.
  void createStatusLine();
  void refreshStatusLine();
  void createExperimentMenu();
  void fillRecentMenu();
  void openExperiment();
  void saveExperiment();
  void saveExperimentAs();
  void openStartExperiment();
  void definePlantChanges();

  ExperimentState& state_;
  PlantCommand* plant_ = nullptr;
  ModelCommands* model_ = nullptr;
  NoiseLevelDialog* noise_ = nullptr;
  AboutWindow* about_ = nullptr;
  std::function<void()> runCommand_;
  std::function<void()> compareCommand_;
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
  // One item per row of MethodTable, in its order; data() is the method.
  QActionGroup* methodGroup_;
  QAction* blankMethodAction_;
  QAction* compareMethodsAction_;  // after the designed items, set apart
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
  QString settingsFile_;
  bool activated_ = false;

  ExperimentDocument* document_ = nullptr;
  QString startExperiment_;
  QLabel* statusLine_ = nullptr;
  QLabel* statusFile_ = nullptr;
  QMenu* experimentMenu_ = nullptr;
  QAction* openExperimentAction_ = nullptr;
  QAction* saveExperimentAction_ = nullptr;
  QAction* saveExperimentAsAction_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  PlantChangesDialog* plantChanges_ = nullptr;
  QAction* plantChangesAction_ = nullptr;
};

}  // namespace talvira
