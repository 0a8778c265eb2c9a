/*
 * Builds a main window with a fixed menu whose items are named N1 to N27. Each item either sets a
 * field of the shared ExperimentState or runs the attached plant, model, noise or About command
 * through ErrorBox::Guard. The eight method items each store their own fixed constant through
 * SelectMethod. Attach must be called before any command item is used, because the handlers
 * dereference the pointers it sets. On first activation the About window is shown, then the
 * start-up picture is loaded.
 */
#include "TForm1.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "ModelCommands.h"
#include "ModelSetup.h"
#include "PictureFile.h"
#include "PlantCommand.h"
#include "TForm4.h"
#include "TForm5.h"

namespace talvira {

namespace {

constexpr int kRestoredWidth = 782;
constexpr int kRestoredHeight = 560;

}  // namespace

// Actions are made before menus, because createMenus only places the members that createActions
// has set.
TForm1::TForm1(ExperimentState& state) : state_(state) {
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
}

void TForm1::Attach(PlantCommand* plant, ModelCommands* model, TForm4* noise, TForm5* about) {
  plant_ = plant;
  model_ = model;
  noise_ = noise;
  about_ = about;
}

// Each action is owned by the window. A null handler leaves it with no handler connected here.
QAction* TForm1::MakeAction(const char* name, const QString& caption, void (TForm1::*handler)()) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  if (handler != nullptr) {
    connect(action, &QAction::triggered, this, handler);
  }
  return action;
}

void TForm1::createActions() {
  N1 = MakeAction("N1", QStringLiteral("ОБЪЕКТ"), &TForm1::N1Click);
  N8 = MakeAction("N8", QStringLiteral("БЕЛЫЙ ШУМ"), &TForm1::N8Click);
  N5 = MakeAction("N5", QStringLiteral("ЕДИНИЧНОЕ СТУПЕНЧАТОЕ"), &TForm1::N5Click);
  N23 = MakeAction("N23", QStringLiteral("УРОВЕНЬ ПОМЕХИ"), &TForm1::N23Click);
  N21 = MakeAction("N21", QStringLiteral("РАЗНОСТНОЕ УРАВНЕНИЕ"), &TForm1::N21Click);
  N22 = MakeAction("N22", QStringLiteral("ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ"), &TForm1::N22Click);
  N9 = MakeAction("N9", QStringLiteral("НУЛЕВЫЕ"), &TForm1::N9Click);
  N20 = MakeAction("N20", QStringLiteral("ЗАДАННЫЕ И ФИКСИРОВАННЫЕ"), &TForm1::N20Click);
  N6 = MakeAction("N6", QStringLiteral("РЕКУР.МНК"), &TForm1::N6Click);
  N7 = MakeAction("N7", QStringLiteral("МЕТОД СТОХ.АППРОКС."), &TForm1::N7Click);
  N10 = MakeAction("N10", QStringLiteral("МЕТОД КАЧМАЖА"), &TForm1::N10Click);
  N11 = MakeAction("N11", QStringLiteral("МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)"), &TForm1::N11Click);
  N12 = MakeAction("N12", QStringLiteral("МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)"), &TForm1::N12Click);
  N13 = MakeAction("N13", QStringLiteral("УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)"),
                   &TForm1::N13Click);
  N14 = MakeAction("N14", QStringLiteral("УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)"), &TForm1::N14Click);
  N15 = MakeAction("N15", QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ"), &TForm1::N15Click);
  N16 = MakeAction("N16", QString(), nullptr);
  N4 = MakeAction("N4", QStringLiteral("РЕШЕНИЕ"), &TForm1::N4Click);
  N25 = MakeAction("N25", QStringLiteral("О ПРОГРАММЕ"), &TForm1::N25Click);
  N26 = MakeAction("N26", QStringLiteral("АЛГОРИТМЫ ИДЕНТИФИКАЦИИ"), nullptr);
  N27 = MakeAction("N27", QStringLiteral("ОПИСАНИЕ ИНТЕРФЕЙСА ПРОГРАММЫ"), nullptr);
  N17 = MakeAction("N17", QStringLiteral("ВЫХОД"), &TForm1::N17Click);
}

void TForm1::createMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  auto submenu = [bar](const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  bar->addAction(N1);
  N2 = submenu("N2", QStringLiteral("ВХ.ВОЗД."));
  N2->addActions({N8, N5});
  bar->addAction(N23);
  N18 = submenu("N18", QStringLiteral("ФОРМА ОПИСАНИЯ"));
  N18->addActions({N21, N22});
  N19 = submenu("N19", QStringLiteral("НАЧ.УСЛ."));
  N19->addActions({N9, N20});
  N3 = submenu("N3", QStringLiteral("МЕТОД ОЦЕНКИ"));
  // The eight method items in fixed order, followed by the blank N16.
  N3->addActions({N6, N7, N10, N11, N12, N13, N14, N15, N16});
  bar->addAction(N4);
  N24 = submenu("N24", QStringLiteral("СПРАВКА"));
  N24->addActions({N25, N26, N27});
  bar->addAction(N17);
}

void TForm1::Command(const std::function<void()>& command) {
  ErrorBox::Guard(this, command);
}

void TForm1::N1Click() {
  Command([this] { plant_->Run(); });
}

void TForm1::N8Click() {
  state_.setup.InputIsStep = false;
}

void TForm1::N5Click() {
  state_.setup.InputIsStep = true;
}

void TForm1::N23Click() {
  Command([this] {
    // The level is stored only when the dialog is accepted, from Edit1's text and the current
    // decimal separator.
    if (noise_->ShowModal()) {
      ModelSetup::StoreNoiseLevel(state_.setup, noise_->Edit1->text().toStdString(),
                                  DecimalSeparator::Current());
    }
  });
}

void TForm1::N21Click() {
  Command([this] { model_->DifferenceEquation(); });
}

void TForm1::N22Click() {
  Command([this] { model_->ImpulseResponse(); });
}

void TForm1::N9Click() {
  Command([this] { model_->ZeroInitialValues(); });
}

void TForm1::N20Click() {
  Command([this] { model_->GivenInitialValues(); });
}

void TForm1::SelectMethod(std::uint8_t method) {
  // The last method item clicked is the one in force; the items are not checkable, so nothing
  // marks the choice in the menu.
  state_.setup.EstimationMethod = method;
}

void TForm1::N6Click() {
  SelectMethod(kMethodRls);
}
void TForm1::N7Click() {
  SelectMethod(kMethodStochasticApproximation);
}
void TForm1::N10Click() {
  SelectMethod(kMethodKaczmarz);
}
void TForm1::N11Click() {
  SelectMethod(kMethodGradientQuadratic);
}
void TForm1::N12Click() {
  SelectMethod(kMethodGradientModulus);
}
void TForm1::N13Click() {
  SelectMethod(kMethodSimplifiedQuadratic);
}
void TForm1::N14Click() {
  SelectMethod(kMethodSimplifiedModulus);
}
void TForm1::N15Click() {
  SelectMethod(kMethodSign);
}

void TForm1::N4Click() {
  // With no run command set, the item does nothing.
  if (runCommand_) {
    Command(runCommand_);
  }
}

void TForm1::N25Click() {
  Command([this] { about_->ShowModal(); });
}

void TForm1::N17Click() {
  close();
}

void TForm1::FormActivate() {
  // About is modal, so the picture is made only after it closes.
  about_->ShowModal();
  StartupImage = new QLabel(centralWidget());
  StartupImage->setObjectName(QStringLiteral("StartupImage"));
  StartupImage->setGeometry(50, 0, 700, 500);
  // The picture at its own size from the top-left corner, clipped.
  StartupImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StartupImage->setScaledContents(false);
  StartupImage->show();
  // Run through Command, so a failed load is shown and the window stays usable.
  Command([this] { StartupImage->setPixmap(PictureFile::Load(QStringLiteral("ОУ.BMP"))); });
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
    // Once: the dialogs opened later give the activation back without it.
    activated_ = true;
    // Queued, so About opens after the activation event has been handled rather than inside it.
    QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
  }
}

}  // namespace talvira
