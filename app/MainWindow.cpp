/*
 * Builds the main window's menu bar, status line and start-up picture, and routes each menu item
 * to a handler. A handler either sets a field of the shared ExperimentState or runs a command
 * through ErrorBox::Guard. The commands, dialogs and experiment document are made elsewhere and
 * handed over later by Attach, SetRunCommand, SetCompareCommand, AttachExperiment and
 * AttachPlantChanges; the handlers that use them dereference the pointers those calls set. The
 * status line shows ExperimentSummary's text and the document's file name. On first activation the
 * About window comes first, then the scheme picture, then the optional start experiment.
 */
#include "MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "AboutWindow.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "ExperimentDocument.h"
#include "ExperimentSummary.h"
#include "HelpTopics.h"
#include "HelpWindow.h"
#include "MethodCaptions.h"
#include "MethodTable.h"
#include "ModalDialog.h"
#include "ModelCommands.h"
#include "ModelSetup.h"
#include "NoiseLevelDialog.h"
#include "PictureFile.h"
#include "PlantChangesDialog.h"
#include "PlantCommand.h"

namespace talvira {

namespace {

constexpr int kRestoredWidth = 782;
constexpr int kRestoredHeight = 560;
// The method items the menu was designed with; those after them are set apart.
constexpr qsizetype kDesignedMethodItems = 8;

}  // namespace

// The status line is made after the actions and menus, because it connects to the actions that
// exist at that point.
MainWindow::MainWindow(ExperimentState& state) : state_(state) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString(29, QChar(' ')) +
                 tr("АДАПТИВНАЯ СИСТЕМА ИДЕНТИФИКАЦИИ С НАСТРАИВАЕМОЙ МОДЕЛЬЮ"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Client"));
  setCentralWidget(client);
  createActions();
  createMenus();
  createStatusLine();
  // Restored bounds, centred; the window itself is shown maximised.
  resize(kRestoredWidth - 8, kRestoredHeight - 27);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // The top-left corner is placed so that the restored rectangle's centre falls on the centre of
    // the available screen area. With no primary screen the position stays as it is.
    move(screen->availableGeometry().center() - QPoint(kRestoredWidth / 2, kRestoredHeight / 2));
  }
  // F1: the help on the window in front.
  ModalDialog::SetHelpHandler(
      [this](QWidget* window) { ShowHelp(HelpTopics::ForWindow(window->objectName())); });
}

MainWindow::~MainWindow() {
  // The handler captures this, so it is removed before the window goes; a later F1 would otherwise
  // reach a destroyed window.
  ModalDialog::SetHelpHandler(nullptr);
}

void MainWindow::ShowHelp(const QString& page) {
  // Made on the first request and kept, so it uses the settings file in force at that moment. A
  // later SetSettingsFile does not reach it.
  if (!help_) {
    help_ = std::make_unique<HelpWindow>(settingsFile_);
  }
  help_->ShowTopic(page);
}

void MainWindow::Attach(PlantCommand* plant, ModelCommands* model, NoiseLevelDialog* noise,
                        AboutWindow* about) {
  plant_ = plant;
  model_ = model;
  noise_ = noise;
  about_ = about;
}

QAction* MainWindow::MakeAction(const char* name, const QString& caption,
                                void (MainWindow::*handler)()) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  // A null handler leaves the action unconnected here: the method items are served through their
  // group, and the blank item does nothing.
  if (handler != nullptr) {
    connect(action, &QAction::triggered, this, handler);
  }
  return action;
}

void MainWindow::createActions() {
  plantAction_ = MakeAction("N1", tr("ОБЪЕКТ"), &MainWindow::definePlant);
  whiteNoiseAction_ = MakeAction("N8", tr("БЕЛЫЙ ШУМ"), &MainWindow::selectWhiteNoise);
  stepInputAction_ = MakeAction("N5", tr("ЕДИНИЧНОЕ СТУПЕНЧАТОЕ"), &MainWindow::selectStepInput);
  noiseLevelAction_ = MakeAction("N23", tr("УРОВЕНЬ ПОМЕХИ"), &MainWindow::setNoiseLevel);
  differenceEquationAction_ =
      MakeAction("N21", tr("РАЗНОСТНОЕ УРАВНЕНИЕ"), &MainWindow::defineDifferenceEquation);
  impulseResponseAction_ =
      MakeAction("N22", tr("ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ"), &MainWindow::defineImpulseResponse);
  zeroInitialValuesAction_ = MakeAction("N9", tr("НУЛЕВЫЕ"), &MainWindow::setZeroInitialValues);
  givenInitialValuesAction_ =
      MakeAction("N20", tr("ЗАДАННЫЕ И ФИКСИРОВАННЫЕ"), &MainWindow::setGivenInitialValues);
  // The designed names of the method items, in method order; a method added
  // later is named after its number.
  const char* const methodItemNames[kDesignedMethodItems] = {"N6",  "N7",  "N10", "N11",
                                                             "N12", "N13", "N14", "N15"};
  methodGroup_ = new QActionGroup(this);
  for (const MethodEntry& entry : MethodTable::All()) {
    // The method id, not the position in the table, picks the name. Id 2 gets "N10" and id 9 gets
    // "Method9". The same id goes into data() for selectMethod.
    const auto method = static_cast<std::size_t>(entry.id);
    const QByteArray name = method < std::size(methodItemNames)
                                ? QByteArray(methodItemNames[method])
                                : "Method" + QByteArray::number(static_cast<int>(method));
    QAction* item = MakeAction(name.constData(), MethodCaptions::Caption(entry.id), nullptr);
    item->setData(static_cast<int>(method));
    methodGroup_->addAction(item);
  }
  connect(methodGroup_, &QActionGroup::triggered, this, &MainWindow::selectMethod);
  blankMethodAction_ = MakeAction("N16", QString(), nullptr);
  compareMethodsAction_ =
      MakeAction("CompareMethods", tr("СРАВНИТЬ МЕТОДЫ…"), &MainWindow::compareMethods);
  runAction_ = MakeAction("N4", tr("РЕШЕНИЕ"), &MainWindow::runExperiment);
  aboutAction_ = MakeAction("N25", tr("О ПРОГРАММЕ"), &MainWindow::showAbout);
  algorithmsHelpAction_ =
      MakeAction("N26", tr("АЛГОРИТМЫ ИДЕНТИФИКАЦИИ"), &MainWindow::showAlgorithmsHelp);
  interfaceHelpAction_ =
      MakeAction("N27", tr("ОПИСАНИЕ ИНТЕРФЕЙСА ПРОГРАММЫ"), &MainWindow::showInterfaceHelp);
  exitAction_ = MakeAction("N17", tr("ВЫХОД"), &MainWindow::exitProgram);
}

void MainWindow::createMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  auto submenu = [bar](const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  bar->addAction(plantAction_);
  inputMenu_ = submenu("N2", tr("ВХ.ВОЗД."));
  inputMenu_->addActions({whiteNoiseAction_, stepInputAction_});
  bar->addAction(noiseLevelAction_);
  modelFormMenu_ = submenu("N18", tr("ФОРМА ОПИСАНИЯ"));
  modelFormMenu_->addActions({differenceEquationAction_, impulseResponseAction_});
  initialValuesMenu_ = submenu("N19", tr("НАЧ.УСЛ."));
  initialValuesMenu_->addActions({zeroInitialValuesAction_, givenInitialValuesAction_});
  methodMenu_ = submenu("N3", tr("МЕТОД ОЦЕНКИ"));
  // The designed items and their blank one; the methods added later below
  // them, set apart by a separator.
  const QList<QAction*> methodItems = methodGroup_->actions();
  // min keeps a table with fewer than eight methods working. With ten items, designed is 8, and
  // items 8 and 9 follow the blank item after a separator.
  const qsizetype designed = std::min(methodItems.size(), kDesignedMethodItems);
  methodMenu_->addActions(methodItems.mid(0, designed));
  methodMenu_->addAction(blankMethodAction_);
  if (designed < methodItems.size()) {
    methodMenu_->addSeparator();
    methodMenu_->addActions(methodItems.mid(designed));
  }
  methodMenu_->addSeparator();
  methodMenu_->addAction(compareMethodsAction_);
  bar->addAction(runAction_);
  helpMenu_ = submenu("N24", tr("СПРАВКА"));
  helpMenu_->addActions({aboutAction_, algorithmsHelpAction_, interfaceHelpAction_});
  bar->addAction(exitAction_);
}

void MainWindow::Command(const std::function<void()>& command) {
  ErrorBox::Guard(this, command);
}

void MainWindow::definePlant() {
  Command([this] { plant_->Run(); });
}

void MainWindow::selectWhiteNoise() {
  state_.setup.InputIsStep = false;
}

void MainWindow::selectStepInput() {
  state_.setup.InputIsStep = true;
}

void MainWindow::setNoiseLevel() {
  Command([this] {
    // The level is stored only when the dialog is accepted, from the field text and the current
    // decimal separator.
    if (noise_->ShowModal()) {
      ModelSetup::StoreNoiseLevel(state_.setup, noise_->ValueField()->text().toStdString(),
                                  DecimalSeparator::Current());
    }
  });
}

void MainWindow::defineDifferenceEquation() {
  Command([this] { model_->DifferenceEquation(); });
}

void MainWindow::defineImpulseResponse() {
  Command([this] { model_->ImpulseResponse(); });
}

void MainWindow::setZeroInitialValues() {
  Command([this] { model_->ZeroInitialValues(); });
}

void MainWindow::setGivenInitialValues() {
  Command([this] { model_->GivenInitialValues(); });
}

void MainWindow::selectMethod(QAction* item) {
  // data() holds the int set from the method id in createActions, so the cast gives back that id.
  state_.setup.EstimationMethod = static_cast<Method>(item->data().toInt());
}

void MainWindow::runExperiment() {
  // With no run command set, the item does nothing, but the status line still refreshes through
  // its own connection.
  if (runCommand_) {
    Command(runCommand_);
  }
}

void MainWindow::compareMethods() {
  if (compareCommand_) {
    Command(compareCommand_);
  }
}

void MainWindow::showAbout() {
  Command([this] { about_->ShowModal(); });
}

void MainWindow::showAlgorithmsHelp() {
  ShowHelp(HelpTopics::kAlgorithms);
}

void MainWindow::showInterfaceHelp() {
  ShowHelp(HelpTopics::kInterface);
}

void MainWindow::exitProgram() {
  close();
}

void MainWindow::showAboutAndPicture() {
  // About is modal, so the picture is made only after it closes. The load runs through Command, so
  // a failed load is shown and the start goes on to the start experiment.
  about_->ShowModal();
  schemePicture_ = new QLabel(centralWidget());
  schemePicture_->setObjectName(QStringLiteral("StartupImage"));
  schemePicture_->setGeometry(50, 0, 700, 500);
  // The picture at its own size from the top-left corner, clipped.
  schemePicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  schemePicture_->setScaledContents(false);
  schemePicture_->show();
  Command([this] { schemePicture_->setPixmap(PictureFile::Load(QStringLiteral("ОУ.BMP"))); });
  openStartExperiment();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Other keys go on to the base class.
  if (event->matches(QKeySequence::HelpContents)) {
    ShowHelp(HelpTopics::kInterface);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
    // Once: the dialogs opened later give the activation back without it.
    activated_ = true;
    // Queued, so About opens after the activation event has been handled rather than inside it.
    QMetaObject::invokeMethod(this, &MainWindow::showAboutAndPicture, Qt::QueuedConnection);
  }
}

void MainWindow::createStatusLine() {
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("ExperimentStatus"));
  // A long line goes on in a second one instead of widening the window.
  statusLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  statusLine_->setWordWrap(true);
  // The height fits exactly two text lines plus two pixels, so wrapping never makes the bar grow.
  statusLine_->setFixedHeight(2 * statusLine_->fontMetrics().lineSpacing() + 2);
  statusLine_->setTextFormat(Qt::PlainText);
  statusLine_->setFocusPolicy(Qt::NoFocus);
  statusFile_ = new QLabel(this);
  statusFile_->setObjectName(QStringLiteral("ExperimentFileName"));
  statusFile_->setTextFormat(Qt::PlainText);
  statusFile_->setFocusPolicy(Qt::NoFocus);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(statusLine_, 1);
  statusBar()->addPermanentWidget(statusFile_);
  // Connected after the handlers, so it runs when each command is over.
  for (QAction* action : findChildren<QAction*>()) {
    // findChildren finds only the actions that exist now, the method items included. The
    // experiment-menu items made later are not covered: open and save rely on the document's
    // Changed signal, and the plant-changes item connects itself.
    connect(action, &QAction::triggered, this, &MainWindow::refreshStatusLine);
  }
  refreshStatusLine();
}

void MainWindow::refreshStatusLine() {
  const QString text = ExperimentSummary::Text(state_.setup, DecimalSeparator::Current());
  statusLine_->setText(text);
  statusLine_->setToolTip(text);
  QString file;
  // Nothing is shown for a document without a path. A modified document saved as run.exp shows
  // "run.exp (изменен)", and the tooltip shows the full native path.
  if (document_ != nullptr && !document_->Path().isEmpty()) {
    file = QFileInfo(document_->Path()).fileName();
    if (document_->IsModified()) {
      file += QLatin1Char(' ') + tr("(изменен)");
    }
  }
  statusFile_->setText(file);
  statusFile_->setToolTip(document_ != nullptr ? QDir::toNativeSeparators(document_->Path())
                                               : QString());
}

void MainWindow::AttachExperiment(ExperimentDocument* document) {
  // Must come before AttachPlantChanges, which adds its item to the menu made here.
  document_ = document;
  createExperimentMenu();
  // The recent list and the file name are rebuilt whenever the document reports a change.
  connect(document_, &ExperimentDocument::Changed, this, [this] {
    fillRecentMenu();
    refreshStatusLine();
  });
  fillRecentMenu();
  refreshStatusLine();
}

void MainWindow::createExperimentMenu() {
  experimentMenu_ = menuBar()->addMenu(tr("ЭКСПЕРИМЕНТ"));
  experimentMenu_->setObjectName(QStringLiteral("ExperimentMenu"));
  openExperimentAction_ =
      MakeAction("OpenExperiment", tr("Открыть эксперимент…"), &MainWindow::openExperiment);
  saveExperimentAction_ =
      MakeAction("SaveExperiment", tr("Сохранить эксперимент…"), &MainWindow::saveExperiment);
  saveExperimentAsAction_ = MakeAction("SaveExperimentAs", tr("Сохранить эксперимент как…"),
                                       &MainWindow::saveExperimentAs);
  // The usual keys of opening and saving; the designed items keep none.
  openExperimentAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  saveExperimentAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  saveExperimentAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  experimentMenu_->addActions(
      {openExperimentAction_, saveExperimentAction_, saveExperimentAsAction_});
  experimentMenu_->addSeparator();
  recentMenu_ = experimentMenu_->addMenu(tr("Недавние эксперименты"));
  recentMenu_->setObjectName(QStringLiteral("RecentExperiments"));
}

void MainWindow::fillRecentMenu() {
  // One of these items may be the one being triggered now: deleted later.
  for (QAction* action : recentMenu_->actions()) {
    recentMenu_->removeAction(action);
    // The name is cleared, so a lookup by object name finds only the new items while the old ones
    // wait to be deleted.
    action->setObjectName(QString());
    action->deleteLater();
  }
  const QStringList recent = document_->RecentFiles();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* action = recentMenu_->addAction(
        QStringLiteral("%1  %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    action->setObjectName(QStringLiteral("RecentExperiment%1").arg(i + 1));
    // The path is captured by value, so the item opens the file it was made for even after the
    // list is rebuilt. The file opens only when the unsaved changes may be discarded, and the line
    // is refreshed either way.
    connect(action, &QAction::triggered, this, [this, path] {
      if (document_->MayDiscard()) {
        document_->Open(path);
      }
      refreshStatusLine();
    });
  }
  // An empty list leaves the submenu disabled instead of showing it empty.
  recentMenu_->setEnabled(!recent.isEmpty());
}

void MainWindow::openExperiment() {
  document_->OpenWithDialog();
}

void MainWindow::saveExperiment() {
  document_->Save();
}

void MainWindow::saveExperimentAs() {
  document_->SaveAs();
}

void MainWindow::openStartExperiment() {
  // Opened only when a document is attached and a start path was given.
  if (document_ != nullptr && !startExperiment_.isEmpty()) {
    document_->Open(startExperiment_);
    refreshStatusLine();
  }
}

void MainWindow::AttachPlantChanges(PlantChangesDialog* dialog) {
  plantChanges_ = dialog;
  // experimentMenu_ must already exist, so this must follow AttachExperiment.
  experimentMenu_->addSeparator();
  plantChangesAction_ = MakeAction("PlantChanges", tr("Изменения объекта во времени…"),
                                   &MainWindow::definePlantChanges);
  // Connected by hand, because this action is made after createStatusLine connected the others. As
  // a later connection than the handler, it runs after the edit.
  connect(plantChangesAction_, &QAction::triggered, this, &MainWindow::refreshStatusLine);
  experimentMenu_->addAction(plantChangesAction_);
}

void MainWindow::definePlantChanges() {
  Command([this] { plantChanges_->Edit(state_.setup, DecimalSeparator::Current()); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing is refused when the document says its changes may not be discarded. Without a document
  // the window closes as usual.
  if (document_ != nullptr && !document_->MayDiscard()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace talvira
