#pragma once

#include <QMainWindow>
#include <functional>

#include "ExperimentState.h"

class QAction;
class QLabel;
class QMenu;

namespace talvira {

class ModelCommands;
class PlantCommand;
class TForm4;
class TForm5;

// The main window: the menu of commands and the picture of the scheme.
class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(ExperimentState& state);

  // The windows are created after this one; they are handed over once they exist.
  void Attach(PlantCommand* plant, ModelCommands* model, TForm4* noise, TForm5* about);
  // "РЕШЕНИЕ" runs this; until it is set the item does nothing.
  void SetRunCommand(std::function<void()> run) { runCommand_ = std::move(run); }

  // Menu items, named as the program's menu has always named them.
  QAction* N1;
  QMenu* N2;
  QAction* N8;
  QAction* N5;
  QAction* N23;
  QMenu* N18;
  QAction* N21;
  QAction* N22;
  QMenu* N19;
  QAction* N9;
  QAction* N20;
  QMenu* N3;
  QAction* N6;
  QAction* N7;
  QAction* N10;
  QAction* N11;
  QAction* N12;
  QAction* N13;
  QAction* N14;
  QAction* N15;
  QAction* N16;
  QAction* N4;
  QMenu* N24;
  QAction* N25;
  QAction* N26;
  QAction* N27;
  QAction* N17;

  QLabel* StartupImage = nullptr;

  // Handlers of the menu items.
  void N1Click();
  void N8Click();
  void N5Click();
  void N23Click();
  void N21Click();
  void N22Click();
  void N9Click();
  void N20Click();
  void N6Click();
  void N7Click();
  void N10Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N14Click();
  void N15Click();
  void N4Click();
  void N25Click();
  void N17Click();

  // First activation only: About, then the picture of the scheme.
  void FormActivate();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void createActions();
  void createMenus();
  QAction* MakeAction(const char* name, const QString& caption, void (TForm1::*handler)());
  void SelectMethod(std::uint8_t method);
  // Every command runs through here: a failure is shown and the program stays idle.
  void Command(const std::function<void()>& command);

  ExperimentState& state_;
  PlantCommand* plant_ = nullptr;
  ModelCommands* model_ = nullptr;
  TForm4* noise_ = nullptr;
  TForm5* about_ = nullptr;
  std::function<void()> runCommand_;
  bool activated_ = false;
};

}  // namespace talvira
