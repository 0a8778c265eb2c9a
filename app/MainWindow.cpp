#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

#include "AboutWindow.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "HelpTopics.h"
#include "HelpWindow.h"
#include "ModalDialog.h"
#include "ModelCommands.h"
#include "ModelSetup.h"
#include "NoiseLevelDialog.h"
#include "PictureFile.h"
#include "PlantCommand.h"

namespace talvira {

namespace {

constexpr int kRestoredWidth = 782;
constexpr int kRestoredHeight = 560;

}  // namespace

MainWindow::MainWindow(ExperimentState& state) : state_(state) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString(29, QChar(' ')) +
                 QStringLiteral("АДАПТИВНАЯ СИСТЕМА ИДЕНТИФИКАЦИИ С НАСТРАИВАЕМОЙ МОДЕЛЬЮ"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Client"));
  setCentralWidget(client);
  createActions();
  createMenus();
  // Restored bounds, centred; the window itself is shown maximised.
  resize(kRestoredWidth - 8, kRestoredHeight - 27);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(kRestoredWidth / 2, kRestoredHeight / 2));
  }
  // F1: the help on the window in front.
  ModalDialog::SetHelpHandler(
      [this](QWidget* window) { ShowHelp(HelpTopics::ForWindow(window->objectName())); });
}

MainWindow::~MainWindow() {
  ModalDialog::SetHelpHandler(nullptr);
}

void MainWindow::ShowHelp(const QString& page) {
  if (!help_) {
    help_ = std::make_unique<HelpWindow>();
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
  if (handler != nullptr) {
    connect(action, &QAction::triggered, this, handler);
  }
  return action;
}

void MainWindow::createActions() {
  plantAction_ = MakeAction("N1", QStringLiteral("ОБЪЕКТ"), &MainWindow::definePlant);
  whiteNoiseAction_ = MakeAction("N8", QStringLiteral("БЕЛЫЙ ШУМ"), &MainWindow::selectWhiteNoise);
  stepInputAction_ =
      MakeAction("N5", QStringLiteral("ЕДИНИЧНОЕ СТУПЕНЧАТОЕ"), &MainWindow::selectStepInput);
  noiseLevelAction_ =
      MakeAction("N23", QStringLiteral("УРОВЕНЬ ПОМЕХИ"), &MainWindow::setNoiseLevel);
  differenceEquationAction_ = MakeAction("N21", QStringLiteral("РАЗНОСТНОЕ УРАВНЕНИЕ"),
                                         &MainWindow::defineDifferenceEquation);
  impulseResponseAction_ =
      MakeAction("N22", QStringLiteral("ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ"), &MainWindow::defineImpulseResponse);
  zeroInitialValuesAction_ =
      MakeAction("N9", QStringLiteral("НУЛЕВЫЕ"), &MainWindow::setZeroInitialValues);
  givenInitialValuesAction_ = MakeAction("N20", QStringLiteral("ЗАДАННЫЕ И ФИКСИРОВАННЫЕ"),
                                         &MainWindow::setGivenInitialValues);
  rlsAction_ = MakeAction("N6", QStringLiteral("РЕКУР.МНК"), &MainWindow::selectRls);
  stochasticApproximationAction_ = MakeAction("N7", QStringLiteral("МЕТОД СТОХ.АППРОКС."),
                                              &MainWindow::selectStochasticApproximation);
  kaczmarzAction_ = MakeAction("N10", QStringLiteral("МЕТОД КАЧМАЖА"), &MainWindow::selectKaczmarz);
  gradientQuadraticAction_ = MakeAction("N11", QStringLiteral("МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)"),
                                        &MainWindow::selectGradientQuadratic);
  gradientModulusAction_ = MakeAction("N12", QStringLiteral("МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)"),
                                      &MainWindow::selectGradientModulus);
  simplifiedQuadraticAction_ =
      MakeAction("N13", QStringLiteral("УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)"),
                 &MainWindow::selectSimplifiedQuadratic);
  simplifiedModulusAction_ = MakeAction("N14", QStringLiteral("УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)"),
                                        &MainWindow::selectSimplifiedModulus);
  signAction_ = MakeAction("N15", QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ"), &MainWindow::selectSign);
  blankMethodAction_ = MakeAction("N16", QString(), nullptr);
  runAction_ = MakeAction("N4", QStringLiteral("РЕШЕНИЕ"), &MainWindow::runExperiment);
  aboutAction_ = MakeAction("N25", QStringLiteral("О ПРОГРАММЕ"), &MainWindow::showAbout);
  algorithmsHelpAction_ =
      MakeAction("N26", QStringLiteral("АЛГОРИТМЫ ИДЕНТИФИКАЦИИ"), &MainWindow::showAlgorithmsHelp);
  interfaceHelpAction_ = MakeAction("N27", QStringLiteral("ОПИСАНИЕ ИНТЕРФЕЙСА ПРОГРАММЫ"),
                                    &MainWindow::showInterfaceHelp);
  exitAction_ = MakeAction("N17", QStringLiteral("ВЫХОД"), &MainWindow::exitProgram);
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
  inputMenu_ = submenu("N2", QStringLiteral("ВХ.ВОЗД."));
  inputMenu_->addActions({whiteNoiseAction_, stepInputAction_});
  bar->addAction(noiseLevelAction_);
  modelFormMenu_ = submenu("N18", QStringLiteral("ФОРМА ОПИСАНИЯ"));
  modelFormMenu_->addActions({differenceEquationAction_, impulseResponseAction_});
  initialValuesMenu_ = submenu("N19", QStringLiteral("НАЧ.УСЛ."));
  initialValuesMenu_->addActions({zeroInitialValuesAction_, givenInitialValuesAction_});
  methodMenu_ = submenu("N3", QStringLiteral("МЕТОД ОЦЕНКИ"));
  methodMenu_->addActions({rlsAction_, stochasticApproximationAction_, kaczmarzAction_,
                           gradientQuadraticAction_, gradientModulusAction_,
                           simplifiedQuadraticAction_, simplifiedModulusAction_, signAction_,
                           blankMethodAction_});
  bar->addAction(runAction_);
  helpMenu_ = submenu("N24", QStringLiteral("СПРАВКА"));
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

void MainWindow::SelectMethod(std::uint8_t method) {
  state_.setup.EstimationMethod = method;
}

void MainWindow::selectRls() {
  SelectMethod(kMethodRls);
}
void MainWindow::selectStochasticApproximation() {
  SelectMethod(kMethodStochasticApproximation);
}
void MainWindow::selectKaczmarz() {
  SelectMethod(kMethodKaczmarz);
}
void MainWindow::selectGradientQuadratic() {
  SelectMethod(kMethodGradientQuadratic);
}
void MainWindow::selectGradientModulus() {
  SelectMethod(kMethodGradientModulus);
}
void MainWindow::selectSimplifiedQuadratic() {
  SelectMethod(kMethodSimplifiedQuadratic);
}
void MainWindow::selectSimplifiedModulus() {
  SelectMethod(kMethodSimplifiedModulus);
}
void MainWindow::selectSign() {
  SelectMethod(kMethodSign);
}

void MainWindow::runExperiment() {
  if (runCommand_) {
    Command(runCommand_);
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
  about_->ShowModal();
  schemePicture_ = new QLabel(centralWidget());
  schemePicture_->setObjectName(QStringLiteral("StartupImage"));
  schemePicture_->setGeometry(50, 0, 700, 500);
  // The picture at its own size from the top-left corner, clipped.
  schemePicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  schemePicture_->setScaledContents(false);
  schemePicture_->show();
  Command([this] { schemePicture_->setPixmap(PictureFile::Load(QStringLiteral("ОУ.BMP"))); });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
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
    QMetaObject::invokeMethod(this, &MainWindow::showAboutAndPicture, Qt::QueuedConnection);
  }
}

}  // namespace talvira
